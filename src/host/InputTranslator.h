#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Letterbox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;

namespace host {

// What the window's events mean to the game.
struct InputSink {
    std::function<void(int id, engine::Vec2 framePixel)> touchBegan;
    std::function<void(int id, engine::Vec2 framePixel)> touchMoved;
    std::function<void(int id, engine::Vec2 framePixel)> touchEnded;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;
    std::function<void()> back;
    std::function<void()> toggleMute;
    // A file the player dropped onto the window, by its path.
    std::function<void(const std::string& file)> fileDropped;
};

// Where the window's positions land in the frame.
struct WindowView {
    engine::Letterbox frameInDrawable;
    // Drawable pixels per window coordinate, the unit of mouse positions (above 1 on a
    // high-density screen).
    float drawablePixelsPerWindowUnit = 1;
};

// The one place that reads SDL input: turns mouse and finger events into engine touches (ids
// 0-9, frame pixels), window events into background, foreground and quit, and the keys the
// game knows into their commands: F11 or Alt+Enter fullscreen, Escape or a keyboard's
// Back key back, M sound off and on; and a file dropped onto the window.
//
// Positions are mapped through the bars around the frame: a touch that begins in a bar hits
// nothing, and is not followed; one that began in the frame is followed wherever it goes.
class InputTranslator {
public:
    // The view is asked at each event, since the window may have been resized, or moved to a
    // screen of another density, since the last one.
    InputTranslator(InputSink sink, std::function<WindowView()> view);

    void handle(const SDL_Event& event);

    // Whether the event says that the window changed size, after which the frame is fitted to
    // the new drawable before a touch is mapped through it.
    static bool resizesWindow(const SDL_Event& event);

private:
    static constexpr int kMaxTouches = 10;
    static constexpr std::int64_t kFree = -1;

    void fingerEvent(const SDL_Event& event);
    void mouseEvent(const SDL_Event& event);
    void windowEvent(const SDL_Event& event);
    void fileDropped(const SDL_Event& event);
    void keyEvent(const SDL_Event& event);
    int claimSlot(std::int64_t finger);
    int slotOf(std::int64_t finger) const;

    InputSink sink_;
    std::function<WindowView()> view_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::array<std::int64_t, kMaxTouches> fingers_;  // SDL finger id per touch slot
};

}  // namespace host
