#pragma once

// rapidjson's classes change shape with RAPIDJSON_HAS_STDSTRING, so every file that includes it
// must see the same value: the build defines it for all targets, and this stops one that would
// not.
#if !RAPIDJSON_HAS_STDSTRING
#error "RAPIDJSON_HAS_STDSTRING must be 1 in every target; the build sets it for all of them"
#endif

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>

namespace platform {

// Compact JSON, as all but the settings dump write it: the event log, the analytics file, the
// settings journal, the scene dump and a script's captured files.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The JSON text that write(writer) writes with a fresh writer of the given kind. A key is
// written with String, which takes a std::string where the compact writer's Key does not.
template <typename Writer = JsonWriter, typename Write>
std::string jsonText(Write&& write) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    write(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// jsonText ended by a newline: one line of a file, or a file of its own.
template <typename Writer = JsonWriter, typename Write>
std::string jsonLine(Write&& write) {
    return jsonText<Writer>(std::forward<Write>(write)) + "\n";
}

}  // namespace platform
