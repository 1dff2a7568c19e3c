#pragma once

namespace engine {

// Pixels uploaded to a render device. Created by RenderDevice::createTexture and shared by
// every sprite that shows it; freed when the last holder lets go.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

}  // namespace engine
