#include "engine/time/Animate.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/time/Animation.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Progress arrives through float division: frame k starts at k / n, which may come out a hair
// below; the nudge keeps such a step on frame k instead of k - 1.
constexpr float kFrameNudge = 1e-4f;

}  // namespace

std::shared_ptr<Animate> Animate::create(std::shared_ptr<const Animation> animation) {
    if (!animation) {
        log("Animate: no animation to play");
        return nullptr;
    }
    return std::make_shared<Animate>(std::move(animation));
}

Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {
    assert(animation_ && "Animate needs an animation");
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    assert(sprite_ && "Animate runs on a sprite");
    anyFrameShown_ = false;
}

void Animate::stop() {
    sprite_ = nullptr;
    IntervalAction::stop();
}

std::shared_ptr<Action> Animate::clone() const {
    return create(animation_);
}

float Animate::secondsUntilChange() const {
    if (!anyFrameShown_ || isDone() || !animation_ || animation_->frames().empty()) return 0;
    const std::size_t count = animation_->frames().size();
    const double total = duration();
    // Frame k + 1 shows once progress * count + nudge reaches k + 1, as update() computes it.
    const double nextChange = shownFrame_ + 1 < count
                                  ? (static_cast<double>(shownFrame_ + 1) - kFrameNudge) * total /
                                        static_cast<double>(count)
                                  : total;
    return static_cast<float>(std::max(0.0, nextChange - elapsed()));
}

void Animate::update(float progress) {
    if (!sprite_ || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    const std::size_t count = frames.size();
    const auto index = std::min(
        static_cast<std::size_t>(progress * static_cast<float>(count) + kFrameNudge), count - 1);
    if (anyFrameShown_ && index == shownFrame_) return;
    sprite_->setSpriteFrame(frames[index]);
    shownFrame_ = index;
    anyFrameShown_ = true;
}

}  // namespace engine
