#pragma once

#include "support/HeadlessEngine.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Services;
class SettingsStore;
}  // namespace platform

namespace support {

// The game booted headless for a scene test: a director on a 540 x 960 frame with the real
// asset tree, the content scale the app chooses for it and the words it keeps together on a
// line, platform services on a fresh data directory, a chosen device language, a seeded random
// source and a simulated wall clock that moves with the frames.
class GameFixture {
public:
    struct Options {
        std::string language = "en";
        std::uint64_t seed = 1;
        std::int64_t clockEpoch = 1'767'225'600;  // 2026-01-01 00:00 UTC
        std::filesystem::path assetRoot = HeadlessEngine::defaultAssetRoot();
        // Reuse a data directory (a restart of the app); a fresh one when empty.
        std::optional<std::filesystem::path> dataDir;
        // What the app chooses for a 960-pixel-high frame: the large resource size's factor.
        float contentScale = 2048.0f / 480.0f;
        // The frame in pixels; another shape gives another visible rectangle.
        int frameWidth = 540;
        int frameHeight = 960;
        // Draw with the real offscreen device, as players see it, instead of recording the draw
        // calls: for tests that look at pixels or keep screenshots.
        bool realRendering = false;
    };

    GameFixture();
    explicit GameFixture(Options options);
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    HeadlessEngine& engine() { return *engine_; }
    engine::Director& director();
    platform::Services& services() { return *services_; }
    platform::SettingsStore& settings();
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Runs frames of 1/60 s for the given game time; the wall clock moves with them.
    void advance(double seconds);
    void step(int frames = 1);
    // Moves the wall clock without running frames (time passing while the game is closed, or a
    // clock set back).
    void moveClock(std::int64_t seconds);
    // A tap as a player makes it, once the screen takes touches (waitUntilTouchable): a touch
    // down and up at a design point, then one frame so that scene changes apply.
    void tap(float x, float y);
    // The same tap at once, also while the screen holds touches: for the taps of a storm.
    void tapAtOnce(float x, float y);
    // Runs frames until the screen takes touches again: after a screen or a panel closed, or
    // while a result panel has just shown, it holds them for a moment.
    void waitUntilTouchable();
    engine::Scene* topScene() const { return engine_->scene(); }

    // Writes the last drawn frame to a PNG file; the test fails when the device cannot read it
    // back (only the real device can).
    void saveScreenshot(const std::filesystem::path& path);
    // The folder named by PL_SCREENSHOT_DIR, created, where look tests keep their pictures;
    // empty when it is not set (tests that only take pictures then skip).
    static std::optional<std::filesystem::path> screenshotFolder();

private:
    static std::unique_ptr<HeadlessEngine> makeEngine(const Options& options);

    std::unique_ptr<TemporaryFolder> ownFolder_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<HeadlessEngine> engine_;
    double pendingClockSeconds_ = 0;
};

}  // namespace support
