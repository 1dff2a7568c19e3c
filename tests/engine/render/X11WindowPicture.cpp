#include "engine/render/X11WindowPicture.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xutil.h>
#include <cstddef>
#include <cstdint>

namespace {

bool x11Window(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// The channel under an X pixel's mask, scaled to 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long largest = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / largest);
}

}  // namespace

std::optional<engine::Image> X11WindowPicture::read(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    if (!x11Window(window, info)) return std::nullopt;
    Display* const display = info.info.x11.display;
    XSync(display, False);
    XImage* const shot =
        XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!shot) return std::nullopt;
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.rgba.insert(image.rgba.end(),
                              {channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                               channel(pixel, shot->blue_mask), 255});
        }
    }
    XDestroyImage(shot);
    return image;
}

bool X11WindowPicture::paintBlack(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Window(window, info)) return false;
    Display* const display = info.info.x11.display;
    XSetWindowBackground(display, info.info.x11.window,
                         BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, info.info.x11.window);
    XSync(display, False);
    return true;
}
