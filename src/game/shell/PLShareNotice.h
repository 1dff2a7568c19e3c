#pragma once

#include <string>

namespace platform {
enum class ShareOutcome;
}

namespace pl {

// The short message that tells the player what became of the bell's invitation: shared,
// copied to the clipboard, or not. It shows as a toast over whatever screen is up when the
// answer comes, which in the browser may be a moment after the tap.
class PLShareNotice {
public:
    static constexpr float kSeconds = 2.0f;
    static constexpr int kFontSize = 8;

    // From now on each answer to a share request shows its message.
    static void listen();
    // Shows the message for the outcome on the running scene; a cancelled share shows none.
    static void show(platform::ShareOutcome outcome);
    // The text key of the outcome's message; empty when it has none.
    static std::string textKey(platform::ShareOutcome outcome);
};

}  // namespace pl
