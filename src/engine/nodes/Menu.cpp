#include "engine/nodes/Menu.h"

#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = std::make_shared<Menu>();
    for (auto& item : items) menu->addItem(std::move(item));
    return menu;
}

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director::exists()) setContentSize(Director::get().winSize());
    // The listener belongs to this menu and is dropped with it, so it may point back at it.
    auto listener = TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
    listener->onCancelled = [this](const Touch&) { touchCancelled(); };
    addTouchListener(std::move(listener));
}

void Menu::addItem(std::shared_ptr<MenuItem> item, int localZOrder, int tag) {
    if (item) addChild(std::move(item), localZOrder, tag);
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Drops the highlight of a touch already under way; touchEnded tests enabled_ again before it
    // fires.
    if (!enabled) touchCancelled();
}

bool Menu::touchBegan(const Touch& touch) {
    if (!enabled_ || !isVisible()) return false;
    auto item = itemAt(touch.location);
    if (!item) return false;
    highlight(std::move(item));
    return true;
}

// Sliding off every item passes null and clears the highlight. Sliding onto another item presses
// that one, so the item under the finger at the end fires, not the one first touched.
void Menu::touchMoved(const Touch& touch) {
    auto item = itemAt(touch.location);
    if (item != pressed_.lock()) highlight(std::move(item));
}

void Menu::touchEnded(const Touch& touch) {
    auto pressed = pressed_.lock();
    // Cleared before activate, so the callback runs with nothing pressed. The shared pointer taken
    // above keeps the item alive meanwhile.
    highlight(nullptr);
    if (pressed && enabled_ && pressed == itemAt(touch.location)) pressed->activate();
}

void Menu::touchCancelled() {
    highlight(nullptr);
}

std::shared_ptr<MenuItem> Menu::itemAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->touchBox().containsPoint(local)) {
            return std::static_pointer_cast<MenuItem>(*it);
        }
    }
    return nullptr;
}

void Menu::highlight(std::shared_ptr<MenuItem> item) {
    if (auto previous = pressed_.lock()) previous->unselected();
    if (item) item->selected();
    pressed_ = item;
}

}  // namespace engine
