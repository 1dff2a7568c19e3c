/*
 * Places a picture button by the top-right corner of the visible area and pushes the book scene
 * when it is tapped. It looks the same whatever is saved, so it is made once and not rebuilt.
 */
#include "game/home/PLHomeBookButton.h"

#include "engine/scene/Director.h"
#include "game/book/PLBookScene.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

namespace {

// The button's right edge keeps 5 points from the right side of the screen.
constexpr float kRightInset = 35;
// Measured to the button's bottom-left corner: with a side of 30 the top edge stays 36 - 30 = 6
// points below the top.
constexpr float kTopInset = 36;

}  // namespace

std::shared_ptr<PLHomeBookButton> PLHomeBookButton::create() {
    return std::make_shared<PLHomeBookButton>();
}

bool PLHomeBookButton::makeup() {
    const VisibleArea area = VisibleArea::current();
    placeAt({area.ox + area.w - kRightInset, area.oy + area.h - kTopInset});
    addPicture(kPicture, kSide);
    installTouchHandler();
    return true;
}

void PLHomeBookButton::onButtonAction() {
    platform::services().analytics().event("BookButtonClick");
    auto scene = PLBookScene::createScene();
    if (!scene) return;
    engine::Director::get().pushScene(std::move(scene));
}

}  // namespace pl
