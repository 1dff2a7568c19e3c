#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace engine {
struct Touch;
}  // namespace engine

namespace pl {

// The big cat paw across the bottom of the catch scene: it presses down while a finger is on
// the screen, except on the ball it holds. It claims every touch without swallowing it, so the
// scene still counts the tap.
class PLCatchFootSprite : public engine::Sprite {
public:
    // The paw laid out over the bottom of the visible area with its touch handling; a picture
    // or frame that cannot be loaded is left out.
    static std::shared_ptr<PLCatchFootSprite> create();

    bool isPressed() const { return pressed_; }
    engine::Sprite* paw() const { return paw_; }
    engine::Sprite* ball() const { return ball_; }

private:
    bool init();
    void addPaw();
    void addBall();
    void registerTouches();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // A new frame resets the paw's size, so the layout is set again after each change.
    void showPawFrame(const char* frameName);
    bool isOnBall(engine::Vec2 point) const;

    float width_ = 0;
    float height_ = 0;
    float originX_ = 0;
    bool pressed_ = false;
    // Owned by the tree.
    engine::Sprite* paw_ = nullptr;
    engine::Sprite* ball_ = nullptr;
};

}  // namespace pl
