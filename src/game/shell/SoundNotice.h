#pragma once

namespace pl {

// Tells the player, in the device language, that all sound went off or came on again (the M
// key, or whatever the host offers for it): a toast on the screen shown at that moment.
class SoundNotice {
public:
    static constexpr float kSeconds = 2.0f;
    static constexpr int kFontSize = 10;
    // The text keys of the two messages.
    static constexpr const char* kSoundOffText = "soundOffText";
    static constexpr const char* kSoundOnText = "soundOnText";

    // From now on each change of the sound's mute shows its message.
    static void listen();
};

}  // namespace pl
