#pragma once

#include "platform/Sound.h"

#include <functional>
#include <string>

namespace pl {

// What the engine creates when the app starts: it configures the view and runs the home page
// as the first scene, and answers the lifecycle calls.
class AppDelegate {
public:
    // The drawing-surface attributes requested before the view exists.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    static constexpr const char* kViewName = "Purrloft2";

    // Makes the view (a director with its window or offscreen frame) named viewName when none
    // exists; the desktop supplies it, tests may leave it empty when a director already exists.
    using ViewFactory = std::function<void(const std::string& viewName)>;

    explicit AppDelegate(ViewFactory createView);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Before the view is created.
    void initGLContextAttrs();
    const SurfaceAttributes& surfaceAttributes() const { return surface_; }

    // The start-up sequence; returns true.
    bool applicationDidFinishLaunching();
    // Stops the frame loop; nothing else is saved (every change was stored when it happened).
    void applicationDidEnterBackground();
    // Restarts the frame loop.
    void applicationWillEnterForeground();

    // The content scale factor for a frame height in pixels, with the strict thresholds.
    static float contentScaleForFrameHeight(float frameHeightPixels);

private:
    ViewFactory createView_;
    SurfaceAttributes surface_;
    platform::Sound::MuteListening soundNotice_;
};

}  // namespace pl
