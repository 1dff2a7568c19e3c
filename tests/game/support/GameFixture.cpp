#include "game/support/GameFixture.h"

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "platform/Services.h"

#include <cmath>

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
    services_ = std::make_unique<platform::Services>(services);

    HeadlessEngine::Options engineOptions;
    engineOptions.assetRoot = options.assetRoot;
    engineOptions.frameWidth = options.frameWidth;
    engineOptions.frameHeight = options.frameHeight;
    engine_ = std::make_unique<HeadlessEngine>(engineOptions);
    director().setContentScaleFactor(options.contentScale);
    director().random().seed(options.seed);
}

// The engine goes first: scenes leaving the stage may still read settings.
GameFixture::~GameFixture() { engine_.reset(); }

engine::Director& GameFixture::director() { return engine_->director(); }

platform::SettingsStore& GameFixture::settings() { return services_->settings(); }

void GameFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->step();
        pendingClockSeconds_ += HeadlessEngine::kFrame;
        const double whole = std::floor(pendingClockSeconds_ + 1e-9);
        if (whole >= 1) {
            services_->clock().advance(static_cast<std::int64_t>(whole));
            pendingClockSeconds_ -= whole;
        }
    }
}

void GameFixture::advance(double seconds) {
    step(static_cast<int>(std::lround(seconds / HeadlessEngine::kFrame)));
}

void GameFixture::moveClock(std::int64_t seconds) { services_->clock().advance(seconds); }

void GameFixture::tap(float x, float y) {
    engine_->tap(x, y);
    step();
}

}  // namespace support
