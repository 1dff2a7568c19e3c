#pragma once

#include <functional>
#include <string>

namespace host {

// The calls a host makes on the game's application object, in this order: the surface
// attributes before the view exists, launch (which asks for the view through the factory),
// then background and foreground as the window is minimised and restored, or the page hidden
// and shown again.
class AppLifecycle {
public:
    // Makes the view named viewName: the director with its window or offscreen frame.
    using ViewFactory = std::function<void(const std::string& viewName)>;

    virtual ~AppLifecycle() = default;

    virtual void initGLContextAttrs() = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace host
