#include "game/shell/PressedLook.h"

#include "engine/scene/Node.h"

namespace pl {

void PressedLook::show(bool pressed) {
    if (pressed) {
        if (restColours_.empty()) darken(button_);
        return;
    }
    for (const auto& [node, colour] : restColours_) {
        if (const auto shown = node.lock()) shown->setColor(colour);
    }
    restColours_.clear();
}

std::function<void(bool)> PressedLook::of(engine::Node* button) {
    if (!button) return {};
    auto look = std::make_shared<PressedLook>(*button);
    return [look](bool pressed) { look->show(pressed); };
}

// Pictures added to the button while it is held (a shaking cat's frames) keep their colours.
void PressedLook::darken(engine::Node& node) {
    restColours_.emplace_back(node.weak_from_this(), node.color());
    node.setColor(engine::darkened(node.color(), engine::kPressedShade));
    for (const auto& child : node.children()) darken(*child);
}

}  // namespace pl
