#pragma once

namespace engine {

// What a window's own buffer holds once a frame has been shown.
class WindowBuffer {
public:
    // True when the window's buffer keeps the last frame shown until it is drawn over, so that a
    // frame may be drawn straight into it and only where it changed. False where showing a
    // frame leaves the buffer undefined (a swap): frames are then drawn into a texture of their
    // own and copied to the window.
    static bool keptBetweenFrames();
};

}  // namespace engine
