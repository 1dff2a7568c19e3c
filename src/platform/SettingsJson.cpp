/*
 * Writes a list of settings as one indented JSON object, in the order given, with each key naming
 * an object of its type and value.
 */
#include "platform/SettingsJson.h"

#include "platform/SettingJsonFields.h"
#include "platform/TimeStamp.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace platform {
namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// The fields both views share, and a 4-byte data value read as a time stamp too.
void writeValue(JsonWriter& writer, const SettingEntry& entry) {
    writer.StartObject();
    writeSettingFields(writer, entry);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&entry.value);
    // Other lengths get no int32 field; the dereference below relies on this test.
    if (bytes && bytes->size() == 4) {
        writer.Key("int32");
        writer.Int(*decodeTimeStamp(*bytes));
    }
    writer.EndObject();
}

}  // namespace

std::string settingsToJson(const std::vector<SettingEntry>& entries) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer.StartObject();
    for (const SettingEntry& entry : entries) {
        // Inside an object the writer takes strings and values in turn, so this string becomes the
        // member's name and its value must follow at once.
        writeString(writer, entry.key);
        writeValue(writer, entry);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace platform
