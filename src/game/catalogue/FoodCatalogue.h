#pragma once

#include "game/catalogue/InfoDict.h"

#include <vector>

namespace pl {

// The six foods in recipe-book order (fid 1 first), each with "fid", "foodPrice", "cookBook",
// "cookDes", "cookDesEn", "foodName", "foodNameEn" and "foodURL". "cookBook" is the recipe
// code: the units of milk, egg, sugar and chocolate, then "1" frozen or "2" baked; codes are
// compared as text. Each call builds new records.
std::vector<InfoDict> foodArray();

// The record of fid (the last match), or a new empty record for a fid not in the catalogue.
InfoDict foodDicDataWithFid(int fid);

}  // namespace pl
