#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// The bytes of a whole file; empty when it cannot be read.
std::string readFileContents(const std::filesystem::path& path);

// The entries of a folder whose names start with prefix, in order.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix);

}  // namespace support
