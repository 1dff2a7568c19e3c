#pragma once

#include "engine/base/Geometry.h"
#include "host/FramePacer.h"
#include "host/InputTranslator.h"

namespace desktop {

// Keeps a window alive while a script plays in it. After each frame it reads the window's
// events (the script drives the game, not the mouse; closing the window stops the script) and
// waits for the next beat, so that a demo plays at the game's own speed.
class ScriptWindow {
public:
    ScriptWindow(engine::Size framePixels, double frameSeconds);
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;

    // False once the window has been closed.
    bool afterFrame();

private:
    bool closed_ = false;
    host::InputTranslator input_;
    host::FramePacer pacer_;
};

}  // namespace desktop
