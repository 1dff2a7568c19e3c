#pragma once

#include "engine/render/Texture.h"

namespace support {

// A texture that only knows its size: what FakeRenderDevice hands out.
class FakeTexture : public engine::Texture {
public:
    FakeTexture(int width, int height) : width_(width), height_(height) {}
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace support
