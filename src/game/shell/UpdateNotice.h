#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace pl {

// Tells the player once, in the device language, that a new version of the game is ready and
// starts at the next launch: a toast on the home page. It waits for the garden, so that no
// toast covers a catch in play or any other screen (a tap on a toast is the toast's); a player
// away on another screen hears of it when they come back.
class UpdateNotice {
public:
    // From now on, until stop(). When a new version already waits, the home page says so as it
    // first shows.
    static void watch(const std::shared_ptr<engine::Scene>& home);
    static void stop();

    // The text key of the message.
    static constexpr const char* kText = "newVersionReadyText";

private:
    static void showOn(const std::weak_ptr<engine::Scene>& home);
};

}  // namespace pl
