#pragma once

#include "game/catalogue/InfoDict.h"

#include <vector>

namespace pl {

// The gifts that a caught cat of pid may leave, in draw order: rows of "gid" and "probility"
// (a relative weight). A pid without its own rows (the placeholders, unknown ids) gets gifts 1
// and 2 at 0.5 each. Each call builds new rows.
std::vector<InfoDict> giftArrayGetWithPid(int pid);

}  // namespace pl
