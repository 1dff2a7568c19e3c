#include "engine/resource/JsonReader.h"

#include "engine/base/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <string>

namespace engine {

namespace {

// Containers nested deeper than this read as null: the parser itself does not recurse, but
// turning its tree into values does, so that no file can exhaust the stack.
constexpr int kMaxNesting = 128;

std::string textOf(const rapidjson::Value& json) {
    return std::string(json.GetString(), json.GetStringLength());
}

// Converts one JSON value; `depth` counts the containers around it, and `tooDeep` is set when
// a container was left out for being nested too deep.
Value valueOf(const rapidjson::Value& json, int depth, bool& tooDeep);

Value containerOf(const rapidjson::Value& json, int depth, bool& tooDeep) {
    if (depth >= kMaxNesting) {
        tooDeep = true;
        return Value();
    }
    if (json.IsArray()) {
        ValueVector array;
        array.reserve(json.Size());
        for (const rapidjson::Value& element : json.GetArray()) {
            array.push_back(valueOf(element, depth + 1, tooDeep));
        }
        return Value(std::move(array));
    }
    ValueMap map;
    for (const auto& member : json.GetObject()) {
        map.emplace(textOf(member.name), valueOf(member.value, depth + 1, tooDeep));
    }
    return Value(std::move(map));
}

Value valueOf(const rapidjson::Value& json, int depth, bool& tooDeep) {
    if (json.IsString()) return Value(textOf(json));
    if (json.IsBool()) return Value(json.GetBool());
    if (json.IsInt64()) return Value(static_cast<std::int64_t>(json.GetInt64()));
    if (json.IsNumber()) return Value(json.GetDouble());
    if (json.IsArray() || json.IsObject()) return containerOf(json, depth, tooDeep);
    return Value();
}

}  // namespace

Value parseJson(std::string_view text, std::string_view nameForLog) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("Json: " + std::string(nameForLog) + " does not parse (" +
            rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
            std::to_string(document.GetErrorOffset()) + "), reading it as null");
        return Value();
    }
    bool tooDeep = false;
    Value value = valueOf(document, 0, tooDeep);
    if (tooDeep) {
        log("Json: " + std::string(nameForLog) + " nests more than " + std::to_string(kMaxNesting) +
            " levels; the deeper ones read as null");
    }
    return value;
}

}  // namespace engine
