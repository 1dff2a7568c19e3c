#pragma once

#include "platform/SettingEntry.h"

#include <string>
#include <variant>

namespace platform {

// Writes a setting's "type" and its "value" ("hex" for data) into the JSON object that is open
// on writer (a rapidjson writer, see JsonText.h), as the settings dump and the settings journal
// both show them.
template <typename JsonWriter>
void writeSettingFields(JsonWriter& writer, const SettingEntry& entry) {
    writer.Key("type");
    writer.String(settingTypeName(entry.type()));
    if (const auto* flag = std::get_if<bool>(&entry.value)) {
        writer.Key("value");
        writer.Bool(*flag);
    } else if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        writer.Key("value");
        writer.Int(*number);
    } else if (const auto* text = std::get_if<std::string>(&entry.value)) {
        writer.Key("value");
        writer.String(*text);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&entry.value)) {
        writer.Key("hex");
        writer.String(hexString(*bytes));
    }
}

}  // namespace platform
