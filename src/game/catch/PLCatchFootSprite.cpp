/*
 * Lays a paw over the bottom of the visible area, sized from the area's width, and swaps its
 * picture as touches begin and end. The frame sheet is loaded first, then the paw and the ball are
 * added, then the listener. A touch that begins on the ball is claimed too but does not press the
 * paw. The paw or the ball may be missing without stopping the rest.
 */
#include "game/catch/PLCatchFootSprite.h"

#include "engine/input/TouchListener.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/shell/Pictures.h"
#include "game/shell/VisibleArea.h"

namespace pl {

namespace {

constexpr const char* kSheet = "catch/catFootAll.plist";
constexpr const char* kReleasedFrame = "catchCatfoot.png";
constexpr const char* kPressedFrame = "catchCatfoot2.png";
constexpr const char* kBallPicture = "catch/catchFootBall.png";
// The paw picture's height to width, and the ball's width to the screen's and height to width.
constexpr float kPawAspect = 0.57343f;
constexpr float kBallWidthRatio = 0.3648f;
constexpr float kBallAspect = 0.5203f;

}  // namespace

std::shared_ptr<PLCatchFootSprite> PLCatchFootSprite::create() {
    auto foot = std::make_shared<PLCatchFootSprite>();
    if (!foot->init()) return nullptr;
    return foot;
}

bool PLCatchFootSprite::init() {
    const VisibleArea area = VisibleArea::current();
    width_ = area.w;
    // A width of 320 gives a paw about 183.5 high. Both sizes must be set before addPaw and
    // addBall, which lay out from them.
    height_ = area.w * kPawAspect;
    originX_ = area.ox;
    // The paw's frames are looked up by name, so their sheet has to be loaded before addPaw.
    engine::Director::get().spriteFrameCache().addSpriteFramesWithFile(kSheet);
    addPaw();
    addBall();
    setContentSize({width_, height_});
    setAnchorPoint({0.5f, 0.5f});
    setPosition({area.ox + width_ / 2, area.oy + height_ / 2});
    registerTouches();
    return true;
}

void PLCatchFootSprite::addPaw() {
    auto paw = engine::Sprite::createWithSpriteFrameName(kReleasedFrame);
    if (!paw) return;
    paw_ = paw.get();
    addChild(std::move(paw), 10);
    showPawFrame(kReleasedFrame);
}

void PLCatchFootSprite::addBall() {
    // At a width of 320 the ball is about 116.7 wide and 60.7 high.
    const float ballWidth = width_ * kBallWidthRatio;
    ball_ = placePicture(*this, kBallPicture, {width_ / 2, 0}, {ballWidth, ballWidth * kBallAspect},
                         20, {0.5f, 0});
}

void PLCatchFootSprite::registerTouches() {
    auto listener = engine::TouchListener::create();
    listener->swallowTouches = false;
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    // A cancelled touch counts as an end; otherwise the paw would stay pressed.
    listener->onCancelled = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    addTouchListener(std::move(listener));
}

bool PLCatchFootSprite::onTouchBegan(const engine::Touch& touch) {
    if (!isOnBall(touch.location)) {
        showPawFrame(kPressedFrame);
        pressed_ = true;
    }
    // True even on the ball, so that the touch's end still reaches onTouchEnded.
    return true;
}

void PLCatchFootSprite::onTouchEnded(const engine::Touch&) {
    showPawFrame(kReleasedFrame);
    pressed_ = false;
}

void PLCatchFootSprite::showPawFrame(const char* frameName) {
    if (!paw_) return;
    paw_->setSpriteFrame(frameName);
    paw_->setContentSize({width_, height_});
    paw_->setPosition({width_ / 2, height_ / 2});
}

// The ball's box in the paw's coordinates, moved right by the visible origin: with the paw's
// left edge at that origin this is the ball's box in the scene.
bool PLCatchFootSprite::isOnBall(engine::Vec2 point) const {
    if (!ball_) return false;
    engine::Rect box = ball_->boundingBox();
    box.origin.x += originX_;
    return box.containsPoint(point);
}

}  // namespace pl
