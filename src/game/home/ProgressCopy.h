#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace pl {

// A copy of the saved progress for the player to keep or carry to another device: one file of
// the game's progress, taken at one moment also while the game plays, handed to the player's
// files, and a toast on the screen of where it went.
class ProgressCopy {
public:
    // "Purrloft2-progress-2027-01-03.purrloft2", for the day of that moment.
    static std::string fileName(std::int64_t epochSeconds);
    static void offer(engine::Node& scene);
};

}  // namespace pl
