#include "game/catch/CatchPanelParts.h"

#include "engine/input/PressListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/CallFunc.h"
#include "engine/time/DelayTime.h"
#include "engine/time/FadeIn.h"
#include "engine/time/Sequence.h"
#include "game/shell/ButtonSound.h"
#include "game/shell/Pictures.h"
#include "game/shell/PressedLook.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <string>

namespace pl::catchpanel {

engine::Sprite* addPicture(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                           engine::Size size, int z, float fadeSeconds) {
    engine::Sprite* sprite = placePicture(parent, picture, position, size, z);
    // The sprite can be null, so callers must test the result. Opacity drops to 0 before the fade
    // starts, so the picture does not flash at full strength.
    if (sprite && fadeSeconds > 0) {
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeIn::create(fadeSeconds));
    }
    return sprite;
}

engine::Sprite* addNextButton(engine::Node& panel, engine::Vec2 position,
                              std::function<void()> onShown) {
    engine::Sprite* button =
        addPicture(panel, "catch/catchNextButton.png", position, {50, 25}, 20, 0);
    // Without a button the panel itself waits for the same time, so onShown still runs and the
    // panel does not get stuck.
    engine::Node& waiter = button ? static_cast<engine::Node&>(*button) : panel;
    if (button) button->setOpacity(0);
    std::shared_ptr<engine::Action> wait =
        button ? std::shared_ptr<engine::Action>(engine::FadeIn::create(kNextButtonFadeSeconds))
               : engine::DelayTime::create(kNextButtonFadeSeconds);
    waiter.runAction(
        engine::Sequence::create({wait, engine::CallFunc::create(std::move(onShown))}));
    return button;
}

void reportCatch(std::string_view event, int hitCount) {
    platform::services().analytics().event(event, {{"hitCount", std::to_string(hitCount)}});
}

void placeInMiddle(engine::Node& panel, engine::Size size) {
    panel.setContentSize(size);
    // With the anchor in the middle, the position set below is the panel's centre, not its corner.
    panel.setAnchorPoint({0.5f, 0.5f});
    panel.setPosition(VisibleArea::current().centre());
}

void installClosingTouch(engine::Node& panel, std::function<engine::Rect()> touchBox,
                         engine::Node* nextButton) {
    panel.addTouchListener(engine::makePressListener({
        .touchBox = std::move(touchBox),
        .onPress = withButtonSound([] { engine::Director::get().popScene(); }),
        .showPressed = PressedLook::of(nextButton),
    }));
}

}  // namespace pl::catchpanel
