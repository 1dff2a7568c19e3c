#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "game/catalogue/InfoDict.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pl {

// The part of the garden where cats come and go over wall-clock time. When it is set up, and
// every minute while the home page is on top, it sends away the cats whose stay is over, may
// bring new ones (chosen by weight from those the gifts and food set out attract) and draws
// every visiting cat at its place. All of its state lives in the saved progress.
class PLCatLevelView : public engine::Sprite {
public:
    static constexpr float kPassInterval = 60;         // seconds between two passes
    static constexpr int kArrivalWait = 700;           // seconds between arrival passes
    static constexpr int kFirstArrivalWait = 60;       // once, when something is first set out
    static constexpr int kBaseCatCount = 3;            // cats wanted with nothing set out
    static constexpr double kFoodKeepChance = 0.6;     // per candidate row
    static constexpr double kArrivalChance = 0.9;      // per wanted cat
    static constexpr float kPositionFrameWidth = 447;  // width of the garden places' frame
    static constexpr const char* kTimerKey = "onUpdateUIAction";

    static std::shared_ptr<PLCatLevelView> create();

    // Covers the rectangle, then runs the first leave and arrival passes and starts the
    // one-minute timer. False when the cat layer cannot be made.
    bool initLevelView(const std::string& level, engine::Rect rectangle);

    // The leave pass: cats whose stay is over go, freeing their places.
    void catDataUpdateWithLevel();
    // The arrival pass, then every visiting cat placed and drawn.
    void catAddUpdateWithLevel();
    // The one-minute step: every cat drawn anew after both passes.
    void onUpdateUIAction(float dt);

    // Clears the catch guard: the player has come back.
    void onEnter() override;
    // The visiting cats' tips in the language the game speaks now.
    void relabel();

    const std::string& level() const { return level_; }
    engine::Sprite* catLayer() const { return catLayer_; }
    // Over the cat layer, in its coordinates: the cats' rest bubbles and tips.
    engine::Sprite* remarkLayer() const { return remarkLayer_; }
    // A catch scene was pushed from one of the cats since the view last entered the stage.
    bool catchOpened() const { return catchOpened_; }
    void setCatchOpened(bool opened) { catchOpened_ = opened; }

    // A stay in seconds for a draw u in [0.4, 0.9999): 840 to 1199.
    static int stayTimeForDraw(double u);
    // The cats wanted at once: 3 plus one per item set out, less those already visiting.
    static int wantedCatCount(int gift1, int gift2, int food, int presentCount);

private:
    // Both passes, their settings written together: after a kill the garden is saved as it was
    // before the passes or after them.
    void runPasses();
    engine::Sprite* addLayer(int z);
    // Whether this pass may bring cats: the first pass ever, or the wait since the last one is
    // over. Stores the time of a pass that goes on.
    bool arrivalIsDue(int gift1, int gift2, int food);
    // Draws the arrivals of this pass and appends them to present.
    void bringArrivals(std::vector<InfoDict>& present, int gift1, int gift2, int food);
    void placeCat(const InfoDict& record);
    // The cat's own place, else a free one drawn at random (any place when none is free);
    // nothing when the level has no places.
    std::optional<InfoDict> placeFor(const std::string& pid) const;
    void drawCatAt(const InfoDict& record, const InfoDict& place);

    std::string level_;
    engine::Sprite* catLayer_ = nullptr;     // owned by the tree
    engine::Sprite* remarkLayer_ = nullptr;  // owned by the tree
    bool catchOpened_ = false;
};

}  // namespace pl
