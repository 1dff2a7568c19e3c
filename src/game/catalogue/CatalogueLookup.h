#pragma once

#include "game/catalogue/InfoDict.h"

#include <string_view>
#include <vector>

namespace pl {

// The row of rows whose idKey reads as id. The whole list is walked and the last match wins;
// with no match the result is a new empty record.
InfoDict lastRowWithId(const std::vector<InfoDict>& rows, std::string_view idKey, int id);

}  // namespace pl
