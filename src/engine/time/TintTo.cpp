/*
 * Moves a node's colour towards a target colour, mixing red, green and blue separately for each
 * progress value.
 */
#include "engine/time/TintTo.h"

#include "engine/scene/Node.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

std::uint8_t blend(std::uint8_t from, std::uint8_t to, float progress) {
    // The difference is a signed int, so a channel can also fall: 200 to 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * progress));
}

}  // namespace

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B colour) {
    return std::make_shared<TintTo>(duration, colour);
}

TintTo::TintTo(float duration, Color3B colour) : IntervalAction(duration), end_(colour) {}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at the start, not at creation, so a tint later in a sequence begins from the colour the
    // node has by then.
    start_ = target->color();
}

std::shared_ptr<Action> TintTo::clone() const {
    return create(duration(), end_);
}

void TintTo::update(float progress) {
    target()->setColor({blend(start_.r, end_.r, progress), blend(start_.g, end_.g, progress),
                        blend(start_.b, end_.b, progress)});
}

}  // namespace engine
