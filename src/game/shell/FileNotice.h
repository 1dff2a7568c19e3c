#pragma once

#include "platform/PlayerFiles.h"

#include <string_view>

namespace engine {
class Node;
}  // namespace engine

namespace pl {

// Tells the player, on `scene`, where a file the game handed over went: the text of
// keptTextKey with the place on a line of its own ("Photo saved:" above "~/Pictures/..."), a short
// word for a failure, and nothing for the share sheet, which the player has just seen.
void tellFileHanded(engine::Node& scene, const platform::PlayerFiles::Handed& handed,
                    std::string_view keptTextKey);
// Tells the player, on `scene`, the text of textKey about a file of theirs (one that could not be
// loaded, say), for as long as the notices of files given stay.
void tellAboutFile(engine::Node& scene, std::string_view textKey);

}  // namespace pl
