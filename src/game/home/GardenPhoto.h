#pragma once

#include <cstdint>
#include <string>

namespace pl {

class PLHomePageScene;

// The photo of the garden the settings take: the home page as it is, without its buttons, at
// the full resolution it is drawn at, with a small caption of the game's name and the day. It
// is handed to the player's files as a PNG; a shutter sounds and a white flash goes over the
// garden, and a toast tells where the photo went.
class GardenPhoto {
public:
    static constexpr const char* kShutterSound = "music/shutter.mp3";
    // "Purrloft2-garden-2027-01-03.png", for the day of that moment.
    static std::string fileName(std::int64_t epochSeconds);
    // "Purrloft2 · 2027-01-03".
    static std::string caption(std::int64_t epochSeconds);

    static void take(PLHomePageScene& home);
};

}  // namespace pl
