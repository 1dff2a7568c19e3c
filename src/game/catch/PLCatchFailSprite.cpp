#include "game/catch/PLCatchFailSprite.h"

#include "engine/input/PressListener.h"
#include "engine/nodes/Sprite.h"
#include "game/catch/CatchPanelParts.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PanelMotion.h"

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
    motion::popIn(*this);
    nextButton_ = catchpanel::addNextButton(*this, {75, 15}, [this] { installTouchHandlers(); });
    return true;
}

void PLCatchFailSprite::installTouchHandlers() {
    takesTouches_ = true;
    // Without its picture there is no button to press: the catch is left by its close button.
    if (!nextButton_) return;
    catchpanel::installClosingTouch(
        *this, [this] { return engine::worldTouchBox(*nextButton_, kMinimumTouchSize); },
        nextButton_);
}

}  // namespace pl
