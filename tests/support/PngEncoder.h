#pragma once

#include "engine/base/Color.h"
#include "engine/render/Image.h"

#include <string>

namespace support {

// The bytes of a PNG file holding the image, encoded by the engine, for pictures that tests
// write into temporary asset trees. An image that cannot be encoded fails the test.
std::string encodePng(const engine::Image& image);

// An image of one colour.
engine::Image solidImage(int width, int height, engine::Color4B colour);

}  // namespace support
