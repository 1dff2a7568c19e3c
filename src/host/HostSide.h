#pragma once

#include <memory>
#include <string>

namespace engine {
class SdlRenderDevice;
}
namespace platform {
class Services;
}

namespace host {

// What a host brings to the start-up that HostApp runs: the desktop its window or offscreen
// frame, a browser page its canvas. HostApp calls these in the order of HostApp::start.
class HostSide {
public:
    virtual ~HostSide() = default;

    // The services exist; the game has not been made yet.
    virtual void servicesStarted(platform::Services&) {}
    // The device the director will draw on. Null, with the reason in failure, when there is
    // nothing to draw on.
    virtual std::unique_ptr<engine::SdlRenderDevice> openDevice(std::string& failure) = 0;
    // The view took the device as its window, which the game named viewName (never called for
    // an offscreen frame).
    virtual void windowTaken(engine::SdlRenderDevice&, const std::string& /*viewName*/) {}
};

}  // namespace host
