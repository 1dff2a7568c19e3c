/*
 * Checks the frames and the delay before an animation is built. The constructor checks nothing
 * itself, so code that calls it directly must pass only what create would accept.
 */
#include "engine/time/Animation.h"

#include "engine/base/Log.h"
#include "engine/resource/SpriteFrame.h"

#include <algorithm>
#include <string>

namespace engine {

std::shared_ptr<Animation> Animation::create(Frames frames, float delayPerUnit) {
    if (frames.empty()) {
        log("Animation: no frames to show");
        return nullptr;
    }
    if (std::any_of(frames.begin(), frames.end(), [](const auto& frame) { return !frame; })) {
        log("Animation: a frame of the " + std::to_string(frames.size()) + " is missing");
        return nullptr;
    }
    // Negated so that NaN, for which the comparison is false, is refused along with 0 and negative
    // delays.
    if (!(delayPerUnit > 0)) {
        log("Animation: the delay per frame must be positive, got " + std::to_string(delayPerUnit) +
            " s");
        return nullptr;
    }
    return std::make_shared<Animation>(std::move(frames), delayPerUnit);
}

Animation::Animation(Frames frames, float delayPerUnit)
    : frames_(std::move(frames)), delayPerUnit_(delayPerUnit) {}

}  // namespace engine
