#include "game/app/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Director.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/KeptWords.h"
#include "game/shell/PLShareNotice.h"
#include "game/shell/SaveNotice.h"
#include "game/shell/SoundNotice.h"
#include "game/shell/UpdateNotice.h"
#include "platform/Services.h"

#include <algorithm>
#include <utility>

namespace pl {

namespace {

constexpr engine::Size kDesignResolution{480, 320};
constexpr engine::Size kSmallResource{480, 320};
constexpr engine::Size kMediumResource{1024, 768};
constexpr engine::Size kLargeResource{2048, 1536};
constexpr double kFrameInterval = 1.0 / 60.0;

// How many times larger than the design area a resource size is drawn: the tighter side wins.
float resourceFactor(engine::Size resource) {
    // For 1024 x 768 the ratios are 768 / 320 = 2.4 and 1024 / 480 = 2.13, so the factor is 2.13.
    return std::min(resource.height / kDesignResolution.height,
                    resource.width / kDesignResolution.width);
}

}  // namespace

AppDelegate::AppDelegate(ViewFactory createView) : createView_(std::move(createView)) {}

AppDelegate::~AppDelegate() {
    SaveNotice::stop();
    UpdateNotice::stop();
}

void AppDelegate::initGLContextAttrs() {
    surface_ = SurfaceAttributes{};
}

float AppDelegate::contentScaleForFrameHeight(float frameHeightPixels) {
    // A height equal to a limit stays in the lower class: 768 still uses the medium factor and 320
    // the small one.
    if (frameHeightPixels > kMediumResource.height) return resourceFactor(kLargeResource);
    if (frameHeightPixels > kSmallResource.height) return resourceFactor(kMediumResource);
    return resourceFactor(kSmallResource);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Worded so on purpose: tools watching the log know this line, so it stays as it is.
    engine::log("android bugly init");
    platform::services().crashReporter().initialise(platform::CrashReporter::configuredAppId(),
                                                    false);

    // A process that survived keeps its view; only a first launch makes one.
    if (!engine::Director::exists() && createView_) createView_(kViewName);
    if (!engine::Director::exists()) {
        engine::log("AppDelegate: no view could be made; nothing is shown");
        return false;
    }
    engine::Director& director = engine::Director::get();
    director.setAnimationInterval(kFrameInterval);
    // Screens rise as they open and sink as they close, rather than cut in a frame.
    director.setSceneTransitions(true);
    director.setDesignResolution(kDesignResolution);
    director.setContentScaleFactor(contentScaleForFrameHeight(director.frameSize().height));
    keepGameWordsTogether(director.textRasterizer().lineBreakRules());

    PLShareNotice::listen();
    soundNotice_ = SoundNotice::listen();
    if (auto home = PLHomePageScene::createScene()) {
        SaveNotice::watch(*home);
        UpdateNotice::watch(home);
        director.runWithScene(std::move(home));
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (engine::Director::exists()) engine::Director::get().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    if (engine::Director::exists()) engine::Director::get().startAnimation();
}

}  // namespace pl
