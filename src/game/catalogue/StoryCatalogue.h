#pragma once

#include "game/catalogue/StoryData.h"

#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The stories of a story file, in file order: one record per element of the top-level
// "data" array. Text that does not parse, or has no "data" array, gives an empty list. A
// member of the wrong kind leaves its field empty, a list element that is not a string is
// skipped, and a story element that is not an object gives an all-empty record, so that every
// story keeps its index (the saved story index is shared by both languages). Deep nesting is
// parsed without recursion, so no file can exhaust the stack.
std::vector<StoryData> parseStoryData(std::string_view jsonText);

// The story file of a language: "storydata_ch.json" for Chinese, "storydata_en.json" else.
std::string storyFileName(bool chinese);

// The stories of the device language, read from its story file in the asset tree at each call.
// A missing or unreadable file gives an empty list.
std::vector<StoryData> storyDataArray();

}  // namespace pl
