#pragma once

#include "engine/time/IntervalAction.h"

#include <cstddef>
#include <memory>

namespace engine {

class Animation;
class Sprite;

// Shows the frames of an animation on a sprite, one after the other, each for the animation's
// delay per frame; the last frame stays when it ends. Run it with RepeatForever to loop.
class Animate : public IntervalAction {
public:
    // Null, with one log line, when there is no animation.
    static std::shared_ptr<Animate> create(std::shared_ptr<const Animation> animation);
    explicit Animate(std::shared_ptr<const Animation> animation);

    // The target must be a Sprite.
    void startWithTarget(Node* target) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    // Until the next frame is shown, or the last one ends.
    float secondsUntilChange() const override;

    const std::shared_ptr<const Animation>& animation() const { return animation_; }

protected:
    void update(float progress) override;

private:
    std::shared_ptr<const Animation> animation_;
    Sprite* sprite_ = nullptr;  // not owned: the target, seen as a sprite
    std::size_t shownFrame_ = 0;
    bool anyFrameShown_ = false;
};

}  // namespace engine
