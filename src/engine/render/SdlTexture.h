#pragma once

#include "engine/render/Texture.h"

#include <memory>

struct SDL_Texture;

namespace engine {

// A texture of an SdlRenderDevice. It may outlive its device: the device frees every texture
// when it goes, and a texture left behind then lets go of nothing.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<const bool> deviceAlive);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    // The SDL texture, for the device that made it; null once that device is gone.
    SDL_Texture* sdlTexture() const { return deviceAlive_.expired() ? nullptr : texture_; }
    // The device made its renderer anew: the texture is this one (owned), or none.
    void replace(SDL_Texture* texture) { texture_ = texture; }

private:
    SDL_Texture* texture_;  // owned while the device lives; may be null
    int width_;
    int height_;
    std::weak_ptr<const bool> deviceAlive_;
};

}  // namespace engine
