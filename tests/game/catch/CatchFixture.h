#pragma once

#include "engine/base/Geometry.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace pl {

class PLCatchScene;

// The game booted headless for the catch mini-game: a plain scene at the bottom of the stack
// (what the home page is in the game) and the catch scene pushed on it.
class CatchFixture : public ::testing::Test {
protected:
    void boot(std::string language = "en", std::uint64_t seed = 1);
    support::GameFixture& game() const { return *game_; }

    // The first-time flags set, as on a device that has played before: no guide, and the life
    // total drawn from the cat's level.
    void playedBefore();
    PLCatchScene& openCatch(int pid);
    // A plain scene pushed on the base, for panels shown on their own.
    engine::Scene& pushPlainScene();
    bool catchIsOpen() const;

    VisibleArea area() const { return area_; }
    // The middle of a cell of the 4 x 7 grid, in scene points.
    engine::Vec2 cellCentre(int column, int row) const;
    // A point of the visible area that lies on nothing that takes touches of its own.
    engine::Vec2 openGround() const { return cellCentre(1, 3); }
    void tap(engine::Vec2 point) { game_->tap(point.x, point.y); }
    void tapTimes(int times, engine::Vec2 point);

    // The sound effects and the analytics events recorded since boot, in order.
    std::vector<std::string> effectFiles() const;
    std::vector<std::string> analyticsLines() const;
    bool isSaved(const std::string& key) const;

private:
    std::unique_ptr<support::GameFixture> game_;
    VisibleArea area_;
};

}  // namespace pl
