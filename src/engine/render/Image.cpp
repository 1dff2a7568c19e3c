#include "engine/render/Image.h"

#include <cstdlib>

namespace engine {

bool Image::withinBounds(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kLongestSide && height <= kLongestSide &&
           width * height <= kMostPixels;
}

std::optional<Image> Image::blank(int width, int height) {
    if (!withinBounds(width, height)) return std::nullopt;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The allocator is asked first, without the abort a failed vector allocation ends in: under
    // a memory limit a large picture can be refused while the game goes on.
    if (void* probe = std::malloc(bytes == 0 ? 1 : bytes)) {
        std::free(probe);
    } else {
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(bytes);
    return image;
}

std::string Image::unheldReason(int width, int height) {
    return "its " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels cannot be held; it is left out";
}

}  // namespace engine
