#include "engine/nodes/MenuItem.h"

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

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    const std::shared_ptr<Node> keepAlive = shared_from_this();
    // A copy: the callback may replace itself.
    const Callback callback = callback_;
    callback(*this);
}

}  // namespace engine
