#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>
#include <string_view>

namespace pl {

// The modal hint shown the first time the player meets a screen: the visible rectangle
// darkened, one text of the text table in white, and optionally a small marker picture. It
// takes every touch while shown and removes itself when the first touch ends; its screen then
// takes no touch for a moment, as after a closed screen. Positions are in the overlay's own
// coordinates, whose origin is the visible origin. Callers add it at z 1000.
//
// One guide at a time: a guide added beside one that is shown waits, hidden, until that one
// closes; waiting guides show in the order they were added.
class PLHomeGuideView : public engine::Sprite {
public:
    static std::shared_ptr<PLHomeGuideView> create();
    // A guide for the first visit of a screen, whose stored flag seenKey is then set: null once
    // the flag is set, so that each screen's guide is shown once ever.
    static std::shared_ptr<PLHomeGuideView> createOnFirstVisit(std::string_view seenKey);

    // The text of `key` centred at textPosition; `picture` stretched to 30 x 30 at
    // picturePosition (left out when it cannot be loaded).
    bool initWithText(std::string_view key, engine::Vec2 textPosition, std::string_view picture,
                      engine::Vec2 picturePosition);
    // The same with the guide finger "homepage/homepage_guidefinger.png".
    bool initWithText(std::string_view key, engine::Vec2 textPosition, engine::Vec2 fingerPosition);
    // The text in the middle and the finger above the visible rectangle, so none is seen.
    bool initWithText(std::string_view key);

    // First entry decides whether the guide shows now or waits for the one shown.
    void onEnter() override;
    bool isWaiting() const { return waiting_; }

private:
    void installTouchHandler();
    void showNextWaitingGuide();
    // The first touch that ends closes the overlay.
    void onTouchEndedAction();

    bool entered_ = false;
    bool waiting_ = false;
};

}  // namespace pl
