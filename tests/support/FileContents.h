#pragma once

#include <filesystem>
#include <string>

namespace support {

// The bytes of a whole file; empty when it cannot be read.
std::string readFileContents(const std::filesystem::path& path);

}  // namespace support
