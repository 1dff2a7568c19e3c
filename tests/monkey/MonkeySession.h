#pragma once

#include "support/TemporaryFolder.h"

#include "monkey/ProgressRules.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace engine {
struct Vec2;
}  // namespace engine

namespace pl {
class AppDelegate;
}  // namespace pl

namespace support {
class GameFixture;
}  // namespace support

namespace monkey {

// The real game booted headless and played by a monkey: random taps, drags and many-finger
// touches aimed mostly at what takes touches on the screen, the wall clock jumping forward by
// minutes to days and now and then back, trips to the background, and restarts of the app on
// the same data directory. After every step the rules of ProgressRules must hold. The session
// follows its seed alone, so a failure replays exactly with the same options.
class MonkeySession {
public:
    struct Options {
        std::uint64_t seed = 1;
        int steps = 1000;
        std::int64_t clockEpoch = 1'767'225'600;  // 2026-01-01 00:00 UTC
        std::filesystem::path assetRoot;          // the built tree when empty
        std::string language = "en";
        // The step at which the clock goes back by a year (none when 0).
        int yearBackAt = 0;
        // Every step from this one on is described to onTrace (none when 0).
        int traceFrom = 0;
        std::function<void(const std::string& line)> onTrace;
        // Told the number of each step before it runs, so that a crash can name it.
        std::function<void(int step)> onStep;
    };

    struct Figures {
        int steps = 0;
        int restarts = 0;
        int touches = 0;
        int clockBacks = 0;
        std::int64_t simulatedSeconds = 0;       // forward clock time, frames and jumps
        std::map<std::string, int> scenesShown;  // type of the top scene, counted per step
        int deepestStack = 1;
    };

    struct Failure {
        int step;
        std::string reason;
    };

    explicit MonkeySession(Options options);
    ~MonkeySession();
    MonkeySession(const MonkeySession&) = delete;
    MonkeySession& operator=(const MonkeySession&) = delete;

    // Plays every step; the first broken rule, or nothing when the session played through.
    std::optional<Failure> run();
    const Figures& figures() const { return figures_; }

private:
    void boot();
    void shutDown();
    void playStep(int step);

    void tap();
    void doubleTap();
    void drag();
    void manyFingers();
    void pressClose();
    void pressBack();
    void pressMute();
    // Empty when the sound is on or off as the player last chose it.
    std::string checkSound() const;
    void waitFor(double seconds);
    void jumpClock(std::int64_t seconds);
    void visitBackground();
    void restart();

    engine::Vec2 aimedPoint();
    engine::Vec2 anyVisiblePoint();
    double uniform(double low, double high);
    int roll(int below);
    std::int64_t forwardJump();
    std::int64_t backwardJump();
    void trace(const std::string& what);
    void countStep();

    Options options_;
    std::mt19937_64 random_;
    support::TemporaryFolder dataDir_;
    std::unique_ptr<support::GameFixture> game_;
    std::unique_ptr<pl::AppDelegate> app_;
    ProgressRules rules_;
    Figures figures_;
    int step_ = 0;
    std::string language_;
};

}  // namespace monkey
