#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace pl {

// The panel of a won catch: one to three stars by the hits, perhaps a gift the cat left, the
// coins paid and a congratulation. Building it writes the reward to the saved progress. After
// its next button has faded in (1.5 s) a tap on the panel closes the catch scene.
class PLCatchSuccessSprite : public engine::Sprite {
public:
    static std::shared_ptr<PLCatchSuccessSprite> create();

    // secondsLeft is the clock when the catch ended (0 in the game); a positive value adds
    // stars and coins. Always true.
    bool initWithHitCount(int hitCount, int pid, int secondsLeft);

    // The stars the hits (and the seconds left) earn: 1 to 3.
    static int starCount(int hitCount, int secondsLeft);
    // The coins a win pays, before they are added to the saved ones.
    static int coinsWon(int hitCount, int petLevel, int secondsLeft);

    // The gift won, or 0 when none was given.
    int wonGiftId() const { return wonGiftId_; }
    int coins() const { return coins_; }
    bool takesTouches() const { return takesTouches_; }

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* star1() const { return star1_; }
    engine::Sprite* star2() const { return star2_; }
    engine::Sprite* star3() const { return star3_; }
    engine::Sprite* giftPicture() const { return giftPicture_; }
    engine::Sprite* nextButton() const { return nextButton_; }

private:
    void addStars(int hitCount, int secondsLeft);
    bool decidesOnGift() const;
    void giveGift(int pid);
    void addCoins(int coins);
    void addFlyingCoins(engine::Vec2 icon, engine::Vec2 count);
    void addTitle();
    void addNextButton();
    void installTouchHandlers();

    int wonGiftId_ = 0;
    int coins_ = 0;
    bool takesTouches_ = false;
    // Owned by the tree.
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* star1_ = nullptr;
    engine::Sprite* star2_ = nullptr;
    engine::Sprite* star3_ = nullptr;
    engine::Sprite* giftPicture_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
};

}  // namespace pl
