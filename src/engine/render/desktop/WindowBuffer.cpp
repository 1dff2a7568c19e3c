#include "engine/render/WindowBuffer.h"

namespace engine {

// A GL window's back buffer is undefined after a swap.
bool WindowBuffer::keptBetweenFrames() {
    return false;
}

}  // namespace engine
