#pragma once

#include "game/catalogue/InfoDict.h"

#include <vector>

namespace pl {

// Every cat of the game, in catalogue order: the placeholders 10000 and 0, then pids 1 to 25.
// Keys: "pid", "petURL", "petWidth", "petLevel", "petName", "petNameEn", and where the cat has
// them "petSportURL", "petSportCount", "restTip", "restTipEn". Each call builds new records.
std::vector<InfoDict> petDictionaryArrayLevel1();

// The record of pid (the last match), or a new empty record for a pid not in the catalogue.
InfoDict petDicDataWithPid(int pid);

}  // namespace pl
