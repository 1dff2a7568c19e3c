#include "engine/render/WindowBuffer.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page makes the canvas's WebGL context before the game starts (web/page/gl.js), with a
// drawing buffer that the browser keeps from one frame to the next.
// clang-format off
EM_JS(int, pl_canvas_keeps_drawing_buffer, (), {
    const context = Module.canvas && Module.canvas.getContext('webgl');
    const attributes = context && context.getContextAttributes();
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
// clang-format on

}  // namespace

bool WindowBuffer::keptBetweenFrames() {
    return pl_canvas_keeps_drawing_buffer() != 0;
}

}  // namespace engine
