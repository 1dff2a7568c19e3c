#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>

namespace engine {

// Something a Menu can press: it is highlighted while a touch rests on it and fires its
// callback when the touch ends on it. Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem&)>;

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }

    // The menu's touch handling: highlight, drop the highlight, fire.
    virtual void selected();
    virtual void unselected();
    // Calls the callback; the item stays alive while it runs, even if the callback removes it.
    void activate();

    // The box a touch must begin in, and end in, to press the item, in its parent's
    // coordinates: its bounding box grown about its centre to at least the minimum touch size.
    Rect touchBox() const;
    void setMinimumTouchSize(Size least);

    // The Back key presses this item, as it does a screen's close button.
    void setPressedByBack(bool pressed) { pressedByBack_ = pressed; }
    bool isPressedByBack() const { return pressedByBack_; }
    // The item of the tree that the Back key presses: shown (with everything above it), enabled
    // and in an enabled menu; null when there is none.
    static MenuItem* backItemOf(Node& root);

private:
    Callback callback_;
    Size minimumTouchSize_;
    bool enabled_ = true;
    bool selected_ = false;
    bool pressedByBack_ = false;
};

}  // namespace engine
