#include "engine/nodes/MenuItem.h"

#include "engine/nodes/Menu.h"
#include "engine/scene/Director.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    Director::requestRedraw();
    if (!enabled && selected_) unselected();
}

void MenuItem::selected() {
    selected_ = true;
    Director::requestRedraw();
}

void MenuItem::unselected() {
    selected_ = false;
    Director::requestRedraw();
}

Rect MenuItem::touchBox() const {
    return boundingBox().grownTo(minimumTouchSize_);
}

void MenuItem::setMinimumTouchSize(Size least) {
    minimumTouchSize_ = least;
}

// Searches depth first, a parent before its children, and the first match wins. A hidden node or a
// disabled menu ends the search of its whole subtree.
MenuItem* MenuItem::backItemOf(Node& root) {
    if (!root.isVisible()) return nullptr;
    if (const auto* menu = dynamic_cast<const Menu*>(&root); menu && !menu->isEnabled()) {
        return nullptr;
    }
    if (auto* item = dynamic_cast<MenuItem*>(&root);
        item && item->isPressedByBack() && item->isEnabled()) {
        return item;
    }
    for (const std::shared_ptr<Node>& child : root.children()) {
        if (MenuItem* found = backItemOf(*child)) return found;
    }
    return nullptr;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Held until the callback returns, so members stay valid if it drops the last other reference.
    const std::shared_ptr<Node> keepAlive = shared_from_this();
    // A copy: the callback may replace itself.
    const Callback callback = callback_;
    callback(*this);
}

}  // namespace engine
