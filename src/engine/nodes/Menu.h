#pragma once

#include "engine/nodes/MenuItem.h"
#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace engine {

struct Touch;

// Holds menu items (its MenuItem children) and presses them. It claims and swallows a touch
// that begins on an enabled, visible item (by the item's touch box), highlights the item under
// the finger while the touch moves, and fires the item when the touch ends on it: a finger
// that slides off before lifting fires nothing. It sits
// at (0, 0) with the window's size and ignores its anchor for positioning.
class Menu : public Node {
public:
    // Null items (a button whose picture failed to load) are left out.
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items = {});
    template <class... Items>
    static std::shared_ptr<Menu> create(std::shared_ptr<Items>... items) {
        return create(std::vector<std::shared_ptr<MenuItem>>{std::move(items)...});
    }

    Menu();

    // Null items are left out.
    void addItem(std::shared_ptr<MenuItem> item, int localZOrder = 0, int tag = -1);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    // The topmost enabled, visible item under a world point, or null.
    std::shared_ptr<MenuItem> itemAt(Vec2 world) const;
    void highlight(std::shared_ptr<MenuItem> item);

    bool enabled_ = true;
    std::weak_ptr<MenuItem> pressed_;
};

}  // namespace engine
