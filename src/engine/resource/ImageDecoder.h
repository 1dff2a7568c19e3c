#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string_view>

namespace engine {

// Turns the bytes of a PNG or JPEG file into RGBA pixels.
class ImageDecoder {
public:
    // The decoded picture, or nothing (with one log line naming `nameForLog`) when the bytes are
    // not a picture that can be read (PNG, or JPEG through SDL_image), truncated files included.
    static std::optional<Image> decode(std::string_view bytes, std::string_view nameForLog);
};

}  // namespace engine
