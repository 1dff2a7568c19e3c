#include "game/support/GameFixture.h"

#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Director.h"
#include "game/shell/KeptWords.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/PngEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace support {

GameFixture::GameFixture() : GameFixture(Options{}) {}

GameFixture::GameFixture(Options options) {
    if (options.dataDir) {
        dataDir_ = *options.dataDir;
    } else {
        ownFolder_ = std::make_unique<TemporaryFolder>();
        dataDir_ = ownFolder_->path();
    }
    platform::ServicesOptions services;
    services.dataDir = dataDir_;
    services.headless = true;
    services.language = options.language;
    services.clockEpoch = options.clockEpoch;
    services_ =
        std::make_unique<platform::Services>(services, std::make_unique<platform::DesktopShare>());

    engine_ = makeEngine(options);
    director().setContentScaleFactor(options.contentScale);
    pl::keepGameWordsTogether(director().textRasterizer().lineBreakRules());
    director().random().seed(options.seed);
}

std::unique_ptr<HeadlessEngine> GameFixture::makeEngine(const Options& options) {
    if (options.realRendering) {
        if (auto device =
                engine::SdlRenderDevice::createOffscreen(options.frameWidth, options.frameHeight)) {
            return std::make_unique<HeadlessEngine>(std::move(device), options.assetRoot);
        }
        // Fail clearly, and go on with the recording device so that nothing crashes.
        ADD_FAILURE() << "the offscreen render device could not be created";
    }
    HeadlessEngine::Options engineOptions;
    engineOptions.assetRoot = options.assetRoot;
    engineOptions.frameWidth = options.frameWidth;
    engineOptions.frameHeight = options.frameHeight;
    return std::make_unique<HeadlessEngine>(engineOptions);
}

// The engine goes first: scenes leaving the stage may still read settings.
GameFixture::~GameFixture() {
    engine_.reset();
}

engine::Director& GameFixture::director() {
    return engine_->director();
}

platform::SettingsStore& GameFixture::settings() {
    return services_->settings();
}

void GameFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->step();
        pendingClockSeconds_ += HeadlessEngine::kFrame;
        // Sixty additions of 1/60 can land just under 1, and a bare floor would then move the
        // clock a frame late. The small allowance closes that gap, and the remainder, perhaps a
        // hair below zero, is carried on to the next frame.
        const double whole = std::floor(pendingClockSeconds_ + 1e-9);
        if (whole >= 1) {
            services_->clock().advance(static_cast<std::int64_t>(whole));
            pendingClockSeconds_ -= whole;
        }
    }
}

void GameFixture::advance(double seconds) {
    // Rounds rather than truncates: 0.5 s is 30 frames even when the division gives 29.999.
    step(static_cast<int>(std::lround(seconds / HeadlessEngine::kFrame)));
}

void GameFixture::moveClock(std::int64_t seconds) {
    services_->clock().advance(seconds);
}

void GameFixture::tap(float x, float y) {
    waitUntilTouchable();
    tapAtOnce(x, y);
}

void GameFixture::tapAtOnce(float x, float y) {
    engine_->tap(x, y);
    step();
}

void GameFixture::waitUntilTouchable() {
    while (director().touchesHeld()) step();
}

void GameFixture::saveScreenshot(const std::filesystem::path& path) {
    const std::optional<engine::Image> image = director().renderDevice().readPixels();
    // The assertion returns from this method alone; the calling test goes on, with the failure
    // recorded and no file written.
    ASSERT_TRUE(image.has_value()) << "no frame to save as " << path;
    std::ofstream(path, std::ios::binary) << encodePng(*image);
}

std::optional<std::filesystem::path> GameFixture::screenshotFolder() {
    const char* folder = std::getenv("PL_SCREENSHOT_DIR");
    if (!folder) return std::nullopt;
    std::filesystem::create_directories(folder);
    return std::filesystem::path(folder);
}

}  // namespace support
