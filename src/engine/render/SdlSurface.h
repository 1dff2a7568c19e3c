#pragma once

#include "engine/render/Image.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// An SDL surface that is freed with its owner; null when SDL could not make it.
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// Copies rows of 32-bit RGBA pixels, `pitch` bytes apart, into a picture already of their size.
inline void copyRows(const void* pixels, int pitch, Image& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    source + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes);
    }
}

}  // namespace engine
