/*
 * Fixes the end value of FadeTo at 255; starting and stepping are inherited unchanged.
 */
#include "engine/time/FadeIn.h"

namespace engine {

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}

FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

std::shared_ptr<Action> FadeIn::clone() const {
    return create(duration());
}

}  // namespace engine
