#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>

union SDL_Event;

namespace desktop {

// What the window's events mean to the game.
struct InputSink {
    std::function<void(int id, engine::Vec2 framePixel)> touchBegan;
    std::function<void(int id, engine::Vec2 framePixel)> touchMoved;
    std::function<void(int id, engine::Vec2 framePixel)> touchEnded;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
};

// The one place that reads SDL input: turns mouse and finger events into engine touches (ids
// 0-9, frame pixels) and window events into background, foreground and quit.
class InputTranslator {
public:
    // pixelsPerWindowUnit: frame pixels per window coordinate (above 1 on high-density screens).
    InputTranslator(InputSink sink, engine::Size framePixels, float pixelsPerWindowUnit);

    void handle(const SDL_Event& event);

private:
    static constexpr int kMaxTouches = 10;
    static constexpr std::int64_t kFree = -1;

    void fingerEvent(const SDL_Event& event);
    void mouseEvent(const SDL_Event& event);
    void windowEvent(const SDL_Event& event);
    int claimSlot(std::int64_t finger);
    int slotOf(std::int64_t finger) const;

    InputSink sink_;
    engine::Size frame_;
    float pixelsPerWindowUnit_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::array<std::int64_t, kMaxTouches> fingers_;  // SDL finger id per touch slot
};

}  // namespace desktop
