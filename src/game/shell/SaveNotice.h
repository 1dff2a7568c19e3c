#pragma once

namespace engine {
class Scene;
}

namespace pl {

// Tells the player, in the device language, when progress stops being saved and when it is
// saved again: a toast on the screen shown at that moment. Why saving stopped (a full disk,
// read-only media, a browser that keeps nothing) is the platform's business; the game says it
// once each time it happens, and the screens go on showing what the player did.
class SaveNotice {
public:
    // From now on, until stop(). When progress is already not being saved, firstScene (the
    // scene about to run, which may not be on stage yet) says so at once.
    static void watch(engine::Scene& firstScene);
    static void stop();

    // The text keys of the two messages.
    static constexpr const char* kNotSavedText = "progressNotSavedText";
    static constexpr const char* kSavedAgainText = "progressSavedAgainText";

private:
    static void show(engine::Scene& scene, bool kept);
};

}  // namespace pl
