#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

#include <string_view>

namespace pl {

struct VisibleArea;

// What the five small home buttons share: a 30 × 30 sprite without a picture of its own,
// anchored at its bottom-left corner, with its pictures centred on it. A touch that begins
// inside its box is its alone: it shows pressed while the finger rests on it and acts when the
// finger lifts there.
class PLHomeButton : public engine::Sprite {
public:
    static constexpr float kSide = 30;
    static constexpr float kShownItemSide = 20;
    static constexpr int kPictureZ = 10;

    // The bottom-left corner of bottom slot g: 1 and 2 are the gift slots, 3 the food slot.
    static engine::Vec2 slotCorner(const VisibleArea& area, int g);

protected:
    // Sizes the button and puts its bottom-left corner there.
    void placeAt(engine::Vec2 corner);
    // The picture stretched to side × side at the button's centre, z 10; left out (null) when it
    // cannot be loaded.
    engine::Sprite* addPicture(std::string_view path, float side);
    void installTouchHandler();
    // What the button does when a touch it claimed ends.
    virtual void onButtonAction() = 0;
};

}  // namespace pl
