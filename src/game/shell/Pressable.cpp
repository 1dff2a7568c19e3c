#include "game/shell/Pressable.h"

#include "engine/input/PressListener.h"
#include "engine/scene/Node.h"
#include "game/shell/ButtonSound.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PressedLook.h"

#include <utility>

namespace pl {

void makePressable(engine::Node& button, std::function<void()> onPress) {
    // The listener belongs to the button and goes with it, so it may point back at it.
    button.addTouchListener(engine::makePressListener({
        .touchBox = [&button] { return engine::worldTouchBox(button, kMinimumTouchSize); },
        .onPress = withButtonSound(std::move(onPress)),
        .showPressed = PressedLook::of(&button),
    }));
}

}  // namespace pl
