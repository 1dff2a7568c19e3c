#pragma once

#include "engine/resource/Value.h"

#include <string_view>

namespace engine {

// Parses JSON text into a value: objects read as dictionaries, arrays as arrays, whole numbers
// that fit as integers and other numbers as reals. Text that does not parse reads as null, with
// one log line naming `nameForLog`. Containers nested more than 128 deep read as null, also
// with a log line. Of a key given twice, the first value counts.
Value parseJson(std::string_view text, std::string_view nameForLog);

}  // namespace engine
