#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace pl {

// The panel of a lost catch: the picture of the cat getting away and a next button. After the
// button has faded in (1.5 s) a tap on it closes the catch scene. It writes no progress.
class PLCatchFailSprite : public engine::Sprite {
public:
    static std::shared_ptr<PLCatchFailSprite> create();

    // Always true.
    bool initWithHitCount(int hitCount);

    bool takesTouches() const { return takesTouches_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* nextButton() const { return nextButton_; }

private:
    void installTouchHandlers();

    bool takesTouches_ = false;
    // Owned by the tree.
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
};

}  // namespace pl
