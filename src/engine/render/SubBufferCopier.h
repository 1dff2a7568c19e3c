#pragma once

#include "engine/render/PixelRect.h"

#include <memory>

struct SDL_Window;

namespace engine {

// Shows chosen rectangles of a GL window's back buffer without swapping buffers, so that the
// back buffer keeps its picture from one frame to the next and a frame that changed a little
// puts only those pixels on the screen. A swap hands the display the whole buffer, which on a
// machine that draws GL in software (Mesa's llvmpipe) costs more than the rest of an idle frame.
// Under X, where GLX copies part of a buffer (GLX_MESA_copy_sub_buffer: Mesa's drivers have it).
class SubBufferCopier {
public:
    // For the window whose GL context the renderer has just made current. Null where the window
    // is not drawn through GLX or GLX cannot copy part of a buffer: the window swaps.
    static std::unique_ptr<SubBufferCopier> forCurrentContext(SDL_Window* window);
    ~SubBufferCopier();
    SubBufferCopier(const SubBufferCopier&) = delete;
    SubBufferCopier& operator=(const SubBufferCopier&) = delete;

    // Puts the rectangle (drawable pixels from the top-left) of the back buffer, as drawn by
    // the GL commands given so far, on the screen.
    void show(const PixelRect& drawablePixels, int drawableHeight) const;

private:
    struct Glx;
    explicit SubBufferCopier(std::unique_ptr<Glx> glx);

    std::unique_ptr<Glx> glx_;
};

}  // namespace engine
