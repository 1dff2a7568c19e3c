#include "game/home/PLSettingsButton.h"

#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

namespace {

// Left of the book, 4 points from it: the book's own inset, its side and the gap.
constexpr float kRightInset = 35 + PLHomeButton::kSide + 4;
constexpr float kTopInset = 36;
// A little smaller than the other buttons' pictures: the settings are not part of the play.
constexpr float kPictureSide = 26;

}  // namespace

std::shared_ptr<PLSettingsButton> PLSettingsButton::create() {
    return std::make_shared<PLSettingsButton>();
}

bool PLSettingsButton::makeup(std::function<void()> open) {
    open_ = std::move(open);
    const VisibleArea area = VisibleArea::current();
    placeAt({area.ox + area.w - kRightInset, area.oy + area.h - kTopInset});
    addPicture(kPicture, kPictureSide);
    installTouchHandler();
    return true;
}

void PLSettingsButton::onButtonAction() {
    platform::services().analytics().event("SettingsButtonClick");
    if (open_) open_();
}

}  // namespace pl
