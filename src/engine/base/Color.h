#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Components as fractions 0..1, as the game's tables give polygon colours.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// How a thing under the finger looks pressed when it has no picture of its own for that: its
// colours at this fraction of their brightness.
inline constexpr float kPressedShade = 0.8f;

inline Color3B darkened(Color3B colour, float fraction) {
    const auto scale = [fraction](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(c) * fraction));
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

// A fraction 0..1 as a colour byte, to the nearest; fractions outside are clamped.
inline std::uint8_t toByte(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
