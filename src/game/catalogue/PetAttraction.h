#pragma once

#include "game/catalogue/InfoDict.h"

#include <vector>

namespace pl {

// The cats that may visit the garden given what is set out: gift1 and gift2 are the gids in
// the two gift slots, food the fid on the food slot, 0 for an empty slot. Rows of "pid" and
// "probility" (a relative weight): the common cats always, then the cats each gift, pair of
// gifts and food attracts. A pid may be listed twice. Each call builds new rows.
std::vector<InfoDict> petArrayGetWithGifLevel1(int gift1, int gift2, int food);

}  // namespace pl
