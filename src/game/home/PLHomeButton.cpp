#include "game/home/PLHomeButton.h"

#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/VisibleArea.h"

namespace pl {

namespace {

// The three bottom slots share the width left after their own 90 points in quarters.
constexpr float kSlotRow = 5;
constexpr float kSlotsWidth = 90;

}  // namespace

// An area 320 wide leaves 230 points, so each gap is 57.5. The slots start at 57.5, 145 and 232.5,
// and the last ends at 262.5, 57.5 short of the right edge.
engine::Vec2 PLHomeButton::slotCorner(const VisibleArea& area, int g) {
    const float slot = static_cast<float>(g);
    return {area.ox + (area.w - kSlotsWidth) * 0.25f * slot + (slot - 1) * kSide,
            area.oy + kSlotRow};
}

void PLHomeButton::placeAt(engine::Vec2 corner) {
    setAnchorPoint({0, 0});
    setContentSize({kSide, kSide});
    setPosition(corner);
}

engine::Sprite* PLHomeButton::addPicture(std::string_view path, float side) {
    return placePicture(*this, path, {kSide / 2, kSide / 2}, {side, side}, kPictureZ);
}

void PLHomeButton::installTouchHandler() {
    makePressable(*this, [this] { onButtonAction(); });
}

}  // namespace pl
