#pragma once

#include "game/catalogue/InfoDict.h"

#include <string>
#include <vector>

namespace pl {

// The garden places of level "1", in table order, each with "posid", "x", "y" (in a frame 447
// units wide, y up from the bottom of the cat level view) and "distance" (a cat there is drawn
// at 100 / distance of its size). Any other level has no places. Each call builds new rows.
std::vector<InfoDict> positionArrayWithLevel(const std::string& level);

}  // namespace pl
