#include "engine/render/SubBufferCopier.h"

namespace engine {

// The page's canvas is shown whole at the end of each frame the browser asks for; it has no
// way to show a part, so the window swaps as it always does.
struct SubBufferCopier::Glx {};

std::unique_ptr<SubBufferCopier> SubBufferCopier::forCurrentContext(SDL_Window*) {
    return nullptr;
}

SubBufferCopier::SubBufferCopier(std::unique_ptr<Glx> glx) : glx_(std::move(glx)) {}

SubBufferCopier::~SubBufferCopier() = default;

void SubBufferCopier::show(const PixelRect&, int) const {}

}  // namespace engine
