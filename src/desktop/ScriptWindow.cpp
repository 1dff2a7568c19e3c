#include "desktop/ScriptWindow.h"

#include <SDL.h>

namespace desktop {
namespace {

host::InputSink quitOnly(bool& closed) {
    host::InputSink sink;
    sink.quit = [&closed] { closed = true; };
    return sink;
}

}  // namespace

ScriptWindow::ScriptWindow(engine::Size framePixels, double frameSeconds)
    : input_(quitOnly(closed_),
             [framePixels] { return host::WindowView{engine::Letterbox(framePixels)}; }),
      pacer_(frameSeconds) {}

bool ScriptWindow::afterFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_.handle(event);
    if (closed_) return false;
    pacer_.waitForNextFrame();
    pacer_.startFrame(host::FramePacer::now());
    return true;
}

}  // namespace desktop
