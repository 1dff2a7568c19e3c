#pragma once

#include "engine/render/Image.h"

#include <optional>

struct SDL_Window;

// What an SDL window on X shows, as the X server holds it: what a player sees, which may differ
// from the frame the renderer holds. (X's headers stay in the .cpp: their macros clash with
// the test framework's names.)
class X11WindowPicture {
public:
    // The window's top-left pixels, opaque; nothing when the window is not on X.
    static std::optional<engine::Image> read(SDL_Window* window, int width, int height);
    // Paints the window black behind the renderer's back, as what covered it would leave it;
    // false when the window is not on X.
    static bool paintBlack(SDL_Window* window);
};
