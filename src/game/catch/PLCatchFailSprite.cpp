/*
 * Reports the lost catch, builds the panel in the middle of the visible area and takes no touches
 * until the next button has been shown. Only then is the listener installed that closes the catch
 * scene.
 */
#include "game/catch/PLCatchFailSprite.h"

#include "game/catch/CatchPanelParts.h"

namespace pl {

namespace {

constexpr engine::Size kPanelSize{150, 170};

}  // namespace

std::shared_ptr<PLCatchFailSprite> PLCatchFailSprite::create() {
    return std::make_shared<PLCatchFailSprite>();
}

bool PLCatchFailSprite::initWithHitCount(int hitCount) {
    catchpanel::reportCatch("catchFailed", hitCount);
    panel_ = catchpanel::addPicture(*this, "catch/catchFail.png", {75, 85}, kPanelSize, 10,
                                    catchpanel::kFadeInSeconds);
    catchpanel::placeInMiddle(*this, kPanelSize);
    nextButton_ = catchpanel::addNextButton(*this, {75, 15}, [this] { installTouchHandlers(); });
    return true;
}

void PLCatchFailSprite::installTouchHandlers() {
    takesTouches_ = true;
    catchpanel::installClosingTouch(*this,
                                    [this](engine::Vec2 point) { return isOnNextButton(point); });
}

// The button's box in the panel's coordinates, moved into the scene by the panel's lower-left
// corner.
bool PLCatchFailSprite::isOnNextButton(engine::Vec2 scenePoint) const {
    if (!nextButton_) return false;
    engine::Rect box = nextButton_->boundingBox();
    const engine::Size size = contentSize();
    // position() is the panel's centre, so half the size is taken off to reach the corner; a panel
    // at (160, 240) moves the box by (85, 155).
    box.origin += position() - engine::Vec2{size.width / 2, size.height / 2};
    return box.containsPoint(scenePoint);
}

}  // namespace pl
