#pragma once

#include "game/catalogue/InfoDict.h"

#include <vector>

namespace pl {

// The nine gifts in gid order, each with "gid", "gName", "gNameEn", "gPicture", "gLevel",
// "gDecription" and "gCount" (always "0": what the player owns is in the saved progress).
// Each call builds new records.
std::vector<InfoDict> giftDictionaryArray();

// The record of gid (the last match), or a new empty record for a gid not in the catalogue.
InfoDict giftDicDataWithGid(int gid);

}  // namespace pl
