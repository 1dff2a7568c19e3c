#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
struct SpriteFrame;
}  // namespace engine

namespace pl {

// A butterfly that now and then flutters into the garden from one side, visits a few spots of
// the lawn and leaves by the other. Between visits it is away and draws nothing. While it flies
// it moves and beats its wings a few times a second, not every frame, so that a garden left
// alone stays cheap to show. It takes no touches. Its moments come from a random source of its
// own: the game's stays untouched.
class GardenButterfly : public engine::Sprite {
public:
    static constexpr float kStepSeconds = 0.125f;
    static constexpr float kPointsPerSecond = 30;
    // Visits are rare and short: a moment of life, not a show that costs the battery.
    static constexpr float kShortestAway = 25;
    static constexpr float kLongestAway = 50;
    static constexpr int kSpotsAVisit = 2;

    // Over the lawn of `garden` (world points), first coming after `firstVisit` seconds. Null
    // when its pictures cannot be loaded.
    static std::shared_ptr<GardenButterfly> create(engine::Rect garden, float firstVisit,
                                                   std::uint64_t seed);

    bool isFlying() const { return !path_.empty(); }

private:
    void beginVisit();
    void step();
    void waitAway(float seconds);
    engine::Vec2 lawnSpot();

    engine::Rect lawn_;
    engine::Random random_;
    std::shared_ptr<const engine::SpriteFrame> open_;
    std::shared_ptr<const engine::SpriteFrame> shut_;
    engine::Size size_;
    // The points still to fly to, the next first; empty while away.
    std::vector<engine::Vec2> path_;
    bool wingsOpen_ = true;
};

}  // namespace pl
