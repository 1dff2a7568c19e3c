#include "game/home/GardenButterfly.h"

#include "engine/resource/SpriteFrame.h"

#include <algorithm>

namespace pl {

namespace {

constexpr const char* kOpenPicture = "homepage/homepage_butterfly_open.png";
constexpr const char* kShutPicture = "homepage/homepage_butterfly_shut.png";
constexpr const char* kFlightKey = "flutter";
constexpr const char* kAwayKey = "away";
constexpr engine::Size kSize{14, 11.2f};
// The band of the garden's height it flies in: over the lawn, under the fence.
constexpr float kLawnBottom = 0.1f;
constexpr float kLawnTop = 0.55f;

}  // namespace

std::shared_ptr<GardenButterfly> GardenButterfly::create(engine::Rect garden, float firstVisit,
                                                         std::uint64_t seed) {
    auto open = engine::Sprite::pictureFrame(kOpenPicture);
    auto shut = engine::Sprite::pictureFrame(kShutPicture);
    if (!open || !shut) return nullptr;
    auto butterfly = std::make_shared<GardenButterfly>();
    butterfly->random_.seed(seed);
    butterfly->lawn_ = {garden.minX(), garden.minY() + garden.size.height * kLawnBottom,
                        garden.size.width, garden.size.height * (kLawnTop - kLawnBottom)};
    butterfly->open_ = std::move(open);
    butterfly->shut_ = std::move(shut);
    butterfly->setSpriteFrame(butterfly->open_);
    butterfly->setContentSize(kSize);
    butterfly->setVisible(false);
    butterfly->waitAway(firstVisit);
    return butterfly;
}

void GardenButterfly::waitAway(float seconds) {
    path_.clear();
    setVisible(false);
    unschedule(kFlightKey);
    scheduleOnce([this](float) { beginVisit(); }, kAwayKey, seconds);
}

engine::Vec2 GardenButterfly::lawnSpot() {
    return {lawn_.minX() + lawn_.size.width * static_cast<float>(random_.next()),
            lawn_.minY() + lawn_.size.height * static_cast<float>(random_.next())};
}

// In from one side, over a few spots of the lawn, out by the other.
void GardenButterfly::beginVisit() {
    const bool fromLeft = random_.next() < 0.5;
    const float outside = kSize.width;
    const float in = fromLeft ? lawn_.minX() - outside : lawn_.maxX() + outside;
    const float out = fromLeft ? lawn_.maxX() + outside : lawn_.minX() - outside;
    setPosition({in, lawnSpot().y});
    for (int i = 0; i < kSpotsAVisit; ++i) path_.push_back(lawnSpot());
    path_.push_back({out, lawnSpot().y});
    setVisible(true);
    schedule([this](float) { step(); }, kFlightKey, kStepSeconds);
}

void GardenButterfly::step() {
    if (path_.empty()) return;
    const engine::Vec2 target = path_.front();
    const engine::Vec2 to = target - position();
    const float reach = kPointsPerSecond * kStepSeconds;
    const float distance = to.length();
    setPosition(distance <= reach ? target : position() + to * (reach / distance));
    wingsOpen_ = !wingsOpen_;
    setSpriteFrame(wingsOpen_ ? open_ : shut_);
    setContentSize(kSize);
    if (distance > reach) return;
    path_.erase(path_.begin());
    if (path_.empty()) {
        waitAway(kShortestAway +
                 (kLongestAway - kShortestAway) * static_cast<float>(random_.next()));
    }
}

}  // namespace pl
