#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
struct Touch;
}  // namespace engine

namespace pl {

class PLCatchLifeSprite;

// The cat in the middle of the catch scene, with its life bar and name above it. It gives each
// hit its feedback (a floating number, a tone chosen by the tapped cell, a tilt, one more step
// on the bar); the scene decides what a hit is and when the game ends.
class PLCatchPetSprite : public engine::Sprite {
public:
    static constexpr float kTiltDegrees = -8;

    static std::shared_ptr<PLCatchPetSprite> create();

    // Builds the cat of pid (its tag becomes the pid). Always true: a cat outside the
    // catalogue, or one whose picture cannot be loaded, has no picture and the bar stays where
    // it would be with one.
    bool initWithPid(int pid, int lifeTotal);

    // The damage of one tap.
    int hitDamage() const { return 1; }
    void hitEffect(const engine::Touch& touch, int hitCount, int damage);
    // hitCount is the scene's running total including this tap; damage what this tap added.
    void damageEffect(const engine::Touch& touch, int hitCount, int damage);
    // Upright again after the tilt of a hit.
    void recoverEffect();
    // The hits shown on the bar, never more than the life total; 0 without a bar.
    int currentLifeCount() const;

    int lifeTotal() const { return lifeTotal_; }
    engine::Sprite* picture() const { return picture_; }
    PLCatchLifeSprite* lifeBar() const { return lifeBar_; }

private:
    void addPicture(std::string_view path);
    void addLifeBar(const std::string& name);
    void showDamageNumber(int damage);
    void playTone(const engine::Touch& touch) const;

    int lifeTotal_ = 0;
    float width_ = 0;
    // Owned by the tree.
    engine::Sprite* picture_ = nullptr;
    PLCatchLifeSprite* lifeBar_ = nullptr;
};

}  // namespace pl
