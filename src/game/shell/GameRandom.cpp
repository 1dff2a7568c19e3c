/*
 * Draws come from the director's shared random source, and the bounded forms scale them by
 * kDrawCeiling, so 0.5 becomes 0.49995.
 */
#include "game/shell/GameRandom.h"

#include "engine/base/Random.h"
#include "engine/scene/Director.h"

namespace pl {

double uniform(double a, double b) {
    return a + (b - a) * uniform01();
}

double uniform01() {
    return engine::Director::get().random().next();
}

double shortOfOne(double u) {
    return u * kDrawCeiling;
}

double drawShortOfOne() {
    return shortOfOne(uniform01());
}

}  // namespace pl
