#pragma once

#include "engine/nodes/Sprite.h"
#include "game/catalogue/InfoDict.h"

#include <memory>

namespace engine {
class Label;
}  // namespace engine

namespace pl {

// One visiting cat on the home page, at its garden place and sized for the depth of the place,
// mostly playing its idle animation. The first tap during a visit opens the catch game for it;
// later taps make it shake and show its tired remark for three seconds. It swallows the
// touches it claims.
class PLCatShowItem : public engine::Sprite {
public:
    static constexpr float kHomeViewReferenceHeight = 1136;
    static constexpr float kFrameDelay = 0.17f;
    static constexpr float kRestShowSeconds = 3;
    static constexpr const char* kRestTimerKey = "restAction";

    static std::shared_ptr<PLCatShowItem> create();

    // The cat of `record` in a square of side viewHeight / 1136 × "petWidth", its picture scaled
    // by 100 / distance. Missing pictures are left out; the item is still made.
    bool initWithDictionary(const InfoDict& record, double viewHeight, float distance);

    // Hides the rest bubble and its tip again.
    void restAction(float dt);
    // Moves the rest bubble and its tip, where they are, into `layer`: a layer over every cat,
    // with the coordinates of this item's parent, so that no cat ever stands over another's
    // remark. The item goes on showing and hiding them there.
    void liftRemarkInto(engine::Node& layer);
    // Sets the tip again in the language the game speaks now.
    void relabel();

    const InfoDict& record() const { return record_; }
    engine::Sprite* catSprite() const { return catSprite_; }
    engine::Sprite* restBubble() const { return restBubble_; }
    engine::Label* restLabel() const { return restLabel_; }
    // Whether the idle animation was started at this drawing.
    bool isAnimated() const { return animated_; }

private:
    void addCatSprite(float side, float depthScale);
    void addRestBubble(float side);
    void startIdleAnimation(float side, float depthScale);
    void installTouchHandler();
    void onTouchEnded();
    void shake();
    void showRestTip();

    InfoDict record_;
    // Non-owning: the tree owns them.
    engine::Sprite* catSprite_ = nullptr;
    engine::Sprite* restBubble_ = nullptr;
    engine::Label* restLabel_ = nullptr;
    // Where the cat sits in the item when it does not shake.
    engine::Vec2 catRest_;
    bool animated_ = false;
};

}  // namespace pl
