#include "game/home/PLBellButton.h"

#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

namespace {

constexpr float kCornerInset = 5;
constexpr float kTopInset = 36;

}  // namespace

std::shared_ptr<PLBellButton> PLBellButton::create() {
    return std::make_shared<PLBellButton>();
}

bool PLBellButton::makeup() {
    const VisibleArea area = VisibleArea::current();
    placeAt({area.ox + kCornerInset, area.oy + area.h - kTopInset});
    addPicture(kPicture, kSide);
    installTouchHandler();
    return true;
}

void PLBellButton::onButtonAction() {
    platform::services().analytics().event("BellButtonClick");
    // A host without the share method does nothing, which is all the game asks.
    platform::services().share();
}

}  // namespace pl
