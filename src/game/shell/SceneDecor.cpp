#include "game/shell/SceneDecor.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "game/shell/ButtonSound.h"
#include "game/shell/GameStyle.h"
#include "game/shell/VisibleArea.h"

#include <algorithm>
#include <utility>

namespace pl::decor {

namespace {

constexpr float kTitleSize = 13;
constexpr float kTitleBelowTop = 20;

std::shared_ptr<engine::MenuItemImage> placedButton(
    std::string_view normal, std::string_view pressed,
    const std::function<engine::Vec2(engine::Size)>& centre, std::function<void()> onPress) {
    auto button = engine::MenuItemImage::create(
        normal, pressed,
        [onPress = withButtonSound(std::move(onPress))](engine::MenuItem&) { onPress(); });
    if (!button) return nullptr;
    button->setPosition(centre(button->contentSize()));
    button->setMinimumTouchSize(kMinimumTouchSize);
    return button;
}

// Null buttons are left out, so the menu is empty without its picture.
std::shared_ptr<engine::Menu> menuWith(std::shared_ptr<engine::MenuItem> button) {
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    menu->addItem(std::move(button));
    return menu;
}

}  // namespace

std::shared_ptr<engine::LayerColor> whiteBackdrop() {
    return engine::LayerColor::create({255, 255, 255, 255});
}

std::shared_ptr<engine::Sprite> bellBackground() {
    auto background = engine::Sprite::create(kBellBackgroundPicture);
    if (!background) return nullptr;
    const VisibleArea area = VisibleArea::current();
    const engine::Size window = VisibleArea::windowSize();
    const engine::Size picture = background->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The larger ratio covers both directions: a 200 by 200 picture in a visible 320 by 480
        // gets max(1.6, 2.4) = 2.4 and becomes 480 by 480, cut at the sides. A picture without
        // size keeps its scale, which avoids dividing by zero.
        background->setScale(std::max(area.w / picture.width, area.h / picture.height));
    }
    background->setPosition({window.width / 2, window.height / 2});
    return background;
}

std::shared_ptr<engine::Label> sceneTitle(std::string_view text) {
    auto title = engine::Label::createWithTTF(text, kGameFont, kTitleSize);
    if (!title) return nullptr;
    const VisibleArea area = VisibleArea::current();
    title->setColor(kTextColour);
    // The visible rectangle may start away from the window's corner, so its origin is added in.
    title->setPosition({area.ox + area.w / 2, area.oy + area.h - kTitleBelowTop});
    return title;
}

std::shared_ptr<engine::Menu> imageButton(std::string_view normal, std::string_view pressed,
                                          const std::function<engine::Vec2(engine::Size)>& centre,
                                          std::function<void()> onPress) {
    return menuWith(placedButton(normal, pressed, centre, std::move(onPress)));
}

std::shared_ptr<engine::Menu> closeButton(std::string_view picture, engine::Vec2 inset,
                                          std::function<void()> onClose) {
    const VisibleArea area = VisibleArea::current();
    // With the origin at (0, 0), a visible height of 480, a button of 40 by 30 and an inset of (5,
    // 5), the centre is (25, 460): the button's edges stay 5 from the left and the top.
    auto inTopLeftCorner = [area, inset](engine::Size size) {
        return engine::Vec2{area.ox + size.width / 2 + inset.x,
                            area.oy + area.h - size.height / 2 - inset.y};
    };
    auto button = placedButton(picture, picture, inTopLeftCorner, std::move(onClose));
    if (button) button->setPressedByBack(true);
    return menuWith(std::move(button));
}

bool hasUsableButton(const engine::Menu& menu) {
    // Must come before front(), which is undefined on an empty container.
    if (menu.children().empty()) return false;
    const engine::Size size = menu.children().front()->contentSize();
    return size.width > 0 && size.height > 0;
}

}  // namespace pl::decor
