#include "host/HostApp.h"

#include "engine/base/Random.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "host/HostSide.h"
#include "host/ServicesSetup.h"
#include "platform/Services.h"

#include <utility>

namespace host {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

}  // namespace

HostApp::HostApp(Options options, AppFactory makeApp)
    : options_(std::move(options)), makeApp_(std::move(makeApp)) {}

HostApp::~HostApp() {
    director_.reset();
    device_.reset();
    app_.reset();
    clock_.reset();
    services_.reset();
}

bool HostApp::start(HostSide& side, const Folders& folders,
                    std::unique_ptr<platform::ShareBackend> share, std::string& failure) {
    side_ = &side;
    assetsDir_ = folders.assets;
    services_ = std::make_unique<platform::Services>(
        servicesOptions(options_, folders.data, folders.assets), std::move(share));
    clock_ = std::make_unique<ClockDriver>(services_->clock());
    side.servicesStarted(*services_);
    app_ = makeApp_([this](const std::string& viewName) { createView(viewName); });
    app_->initGLContextAttrs();
    device_ = side.openDevice(failure);
    if (!device_) return false;
    if (!app_->applicationDidFinishLaunching()) {
        failure = "the game did not launch";
        return false;
    }
    if (!director_) {
        failure = "the game made no view";
        return false;
    }
    return true;
}

void HostApp::createView(const std::string& viewName) {
    if (director_ || !device_) return;
    if (device_->window()) {
        window_ = device_.get();
        side_->windowTaken(*window_, viewName);
    }
    director_ = std::make_unique<engine::Director>(std::move(device_), assetsDir_);
    // Writes the disk refused are tried again as play goes on.
    director_->setAfterUpdate(
        [&settings = services_->settings()](float dt) { settings.timePassed(dt); });
    // Seeded before the first scene exists: its creation may already draw numbers.
    director_->random().seed(options_.seedOrClock());
}

InputSink HostApp::gameInput() {
    InputSink sink;
    sink.touchBegan = [this](int id, engine::Vec2 pixel) { director_->touchBegan(id, pixel); };
    sink.touchMoved = [this](int id, engine::Vec2 pixel) { director_->touchMoved(id, pixel); };
    sink.touchEnded = [this](int id, engine::Vec2 pixel) { director_->touchEnded(id, pixel); };
    sink.back = [this] { director_->backPressed(); };
    sink.toggleMute = [this] { services_->setSoundMuted(!services_->isSoundMuted()); };
    return sink;
}

double HostApp::frameSeconds() const {
    const double interval = director_->animationInterval();
    return interval > 0 ? interval : kDefaultFrameSeconds;
}

}  // namespace host
