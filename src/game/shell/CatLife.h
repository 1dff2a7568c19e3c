#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

namespace pl {

// A still cat that lives: now and then, at moments of its own, it blinks or flicks its tail,
// by showing a frame of the life sheet named after its picture ("pet/cat4E.png" has
// "catlife/cat4E_life.plist") for an instant. It is drawing only: it changes nothing of the game
// and draws nothing from the game's random source, so the garden plays out the same with it.
class CatLife {
public:
    static constexpr float kShortestWait = 2.5f;
    static constexpr float kLongestWait = 7.0f;
    static constexpr float kBlinkSeconds = 0.13f;

    // Brings `cat`, which shows the still picture `picture` stretched to `size`, to life; the
    // seed sets its moments (each cat a seed of its own, so that they do not blink in step).
    // False, and the cat stays still, when the picture has no life sheet.
    static bool start(engine::Sprite& cat, std::string_view picture, engine::Size size,
                      std::uint64_t seed);
};

}  // namespace pl
