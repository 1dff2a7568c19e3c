#pragma once

#include <string>

namespace support {

// A screen held upright, in pixels.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// The shapes of the phones and tablets the game is played on, from a 3:4 tablet to a 9:21
// phone.
inline constexpr ScreenShape kScreenShapes[] = {
    {"Phone9x16", 540, 960},   {"Phone1170x2532", 1170, 2532},  {"Phone1080x2400", 1080, 2400},
    {"Tablet3x4", 1536, 2048}, {"Tablet1668x2388", 1668, 2388}, {"Phone1242x2688", 1242, 2688},
    {"Phone9x21", 1080, 2520},
};

// A test's name for a shape's parameter.
inline std::string shapeName(const ScreenShape& shape) {
    return shape.name;
}

}  // namespace support
