#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace pl {

// The clock picture beside the catch countdown; the countdown text belongs to the scene.
class PLCatchClockSprite : public engine::Sprite {
public:
    static std::shared_ptr<PLCatchClockSprite> create();

    // Takes the rectangle as its place (lower-left corner) and size and shows the clock
    // stretched over it; the picture is left out when it cannot be loaded.
    bool initWithFrame(const engine::Rect& frame);

    engine::Sprite* clockPicture() const { return clockPicture_; }

private:
    engine::Sprite* clockPicture_ = nullptr;  // owned by the tree
};

}  // namespace pl
