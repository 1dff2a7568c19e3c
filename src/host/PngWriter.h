#pragma once

#include <filesystem>
#include <string>

namespace engine {
struct Image;
}

namespace host {

// Saves the pixels as a PNG file of the same size. False with a reason (a missing folder on the
// way, a file that cannot be written or a disk that refuses its bytes, no pixels) when it
// cannot.
bool writePng(const engine::Image& image, const std::filesystem::path& file, std::string& error);

}  // namespace host
