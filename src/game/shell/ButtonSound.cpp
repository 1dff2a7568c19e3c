#include "game/shell/ButtonSound.h"

#include "platform/Services.h"

#include <utility>

namespace pl {

namespace {

constexpr const char* kButtonSound = "music/button.mp3";
// Well under the catch game's tones: a press is told, not announced.
constexpr float kButtonGain = 0.5f;

}  // namespace

std::function<void()> withButtonSound(std::function<void()> action) {
    return [action = std::move(action)] {
        platform::services().sound().playEffect(kButtonSound, 1.0f, 0.0f, kButtonGain);
        if (action) action();
    };
}

}  // namespace pl
