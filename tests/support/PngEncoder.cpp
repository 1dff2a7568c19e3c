#include "support/PngEncoder.h"

#include "engine/resource/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace support {

std::string encodePng(const engine::Image& image) {
    std::string error;
    std::string png = engine::encodePng(image, error);
    EXPECT_FALSE(png.empty()) << error;
    return png;
}

engine::Image solidImage(int width, int height, engine::Color4B colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return image;
}

}  // namespace support
