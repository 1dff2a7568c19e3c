#include "engine/render/SdlTexture.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<const bool> deviceAlive)
    : texture_(texture), width_(width), height_(height), deviceAlive_(std::move(deviceAlive)) {}

SdlTexture::~SdlTexture() {
    if (texture_ && !deviceAlive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace engine
