#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns the bytes of any picture SDL_image reads (JPEG, and PNG in the browser) into RGBA pixels.
class SdlImageDecoder {
public:
    // The decoded picture, or nothing with the reason in `failure`.
    static std::optional<Image> decode(std::string_view bytes, std::string& failure);
};

}  // namespace engine
