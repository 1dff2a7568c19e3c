/*
 * Fixes the end value of FadeTo at 0, so a clone needs the duration alone.
 */
#include "engine/time/FadeOut.h"

namespace engine {

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

std::shared_ptr<Action> FadeOut::clone() const {
    return create(duration());
}

}  // namespace engine
