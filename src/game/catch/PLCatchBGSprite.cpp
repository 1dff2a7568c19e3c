/*
 * Stacks two full-area pictures and two clouds, then animates them in two separate ways. A
 * repeating action scales the first picture, while update moves the clouds frame by frame. create
 * only allocates, so initWithPid has to run before anything shows.
 */
#include "game/catch/PLCatchBGSprite.h"

#include "engine/time/RepeatForever.h"
#include "engine/time/ScaleTo.h"
#include "engine/time/Sequence.h"
#include "game/shell/Pictures.h"
#include "game/shell/VisibleArea.h"

namespace pl {

namespace {

constexpr float kBreathScale = 1.004f;
constexpr float kBreathSeconds = 0.3f;
// A cloud this far past the right edge starts again just off the left one.
constexpr float kWrapMargin = 5;

}  // namespace

std::shared_ptr<PLCatchBGSprite> PLCatchBGSprite::create() {
    return std::make_shared<PLCatchBGSprite>();
}

bool PLCatchBGSprite::initWithPid(int) {
    const VisibleArea area = VisibleArea::current();
    width_ = area.w;
    setAnchorPoint({0, 0});
    setPosition(area.origin());
    setContentSize(area.size());
    back1_ = addLayer("catch/catchBG1.png", {0, 0}, area.size());
    back2_ = addLayer("catch/catchBG2.png", {0, 0}, area.size());
    cloud1_ = addLayer("catch/catchBGCloud.png", {20, area.h - 60}, {20, 11.3f});
    cloud2_ = addLayer("catch/catchBGCloud2.png", {65, area.h - 30}, {35, 21});
    startBreathing();
    // update dereferences both clouds without a check, so it is scheduled only when both exist;
    // one missing cloud keeps the other still.
    if (cloud1_ && cloud2_) scheduleUpdate();
    return true;
}

void PLCatchBGSprite::update(float) {
    drift(*cloud1_, kCloud1Drift);
    drift(*cloud2_, kCloud2Drift);
}

engine::Sprite* PLCatchBGSprite::addLayer(const char* picture, engine::Vec2 position,
                                          engine::Size size) {
    return placePicture(*this, picture, position, size, 10, {0, 0});
}

void PLCatchBGSprite::startBreathing() {
    if (!back1_) return;
    // One breath takes 0.6 s: 0.3 s up to 1.004 and 0.3 s back to 1.
    back1_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kBreathSeconds, kBreathScale),
                                  engine::ScaleTo::create(kBreathSeconds, 1.0f)})));
}

void PLCatchBGSprite::drift(engine::Sprite& cloud, float distance) const {
    engine::Vec2 position = cloud.position();
    position.x += distance;
    const float cloudWidth = cloud.contentSize().width;
    // With a width of 320 and a cloud 20 wide, the cloud jumps to x = -20 once it is past 345.
    if (position.x > width_ + cloudWidth + kWrapMargin) position.x = -cloudWidth;
    cloud.setPosition(position);
}

}  // namespace pl
