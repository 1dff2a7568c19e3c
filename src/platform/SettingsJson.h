#pragma once

#include "platform/SettingEntry.h"

#include <string>
#include <vector>

namespace platform {

// The settings as scripted play's `settings` command writes them:
// {"KEY": {"type": "bool", "value": true}, "T": {"type": "data", "hex": "78563412",
//  "int32": 305419896}, ...}; a data value of exactly 4 bytes also shows as a time stamp.
std::string settingsToJson(const std::vector<SettingEntry>& entries);

}  // namespace platform
