#pragma once

#include <memory>
#include <vector>

namespace engine {

struct SpriteFrame;

// The frames of a frame animation and the time each is shown. Played on a sprite by Animate.
class Animation {
public:
    using Frames = std::vector<std::shared_ptr<const SpriteFrame>>;

    // Null, with one log line, when there is no frame, a frame is null or the delay is not a
    // positive number of seconds.
    static std::shared_ptr<Animation> create(Frames frames, float delayPerUnit);
    Animation(Frames frames, float delayPerUnit);

    const Frames& frames() const { return frames_; }
    // Seconds each frame is shown.
    float delayPerUnit() const { return delayPerUnit_; }
    float duration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Frames frames_;
    float delayPerUnit_;
};

}  // namespace engine
