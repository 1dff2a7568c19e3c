#pragma once

#include "engine/base/Geometry.h"
#include "engine/resource/Value.h"

#include <optional>
#include <string_view>

namespace engine {

class FileUtils;

// Parses the text of an XML property list whose root is a dictionary. Text that does not parse,
// or whose root is something else, reads as an empty dictionary, with one log line naming
// `nameForLog`. Dictionaries and arrays nested more than 128 deep read as null, also with a
// log line.
ValueMap parsePropertyList(std::string_view xmlText, std::string_view nameForLog);

// Reads and parses a property list of the asset tree; nothing (with the file's log line) when
// the file cannot be read, an empty dictionary when it does not parse.
std::optional<ValueMap> loadPropertyList(const FileUtils& files, std::string_view path);

// The point, size and rectangle strings of property lists: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}". A string without enough numbers reads as zero.
Vec2 parsePoint(std::string_view text);
Size parseSize(std::string_view text);
Rect parseRect(std::string_view text);

}  // namespace engine
