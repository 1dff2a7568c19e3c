#pragma once

#include <string>

namespace engine {

struct Image;

// The bytes of a PNG file holding the image. Empty, with the reason in `error`, when the image
// has no pixels (or fewer bytes than its size asks for) or cannot be encoded.
std::string encodePng(const Image& image, std::string& error);

}  // namespace engine
