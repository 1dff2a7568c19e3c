#include "platform/SettingsJson.h"

#include "platform/TimeStamp.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace platform {
namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

void writeValue(JsonWriter& writer, const SettingEntry& entry) {
    writer.StartObject();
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
        writeString(writer, *text);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&entry.value)) {
        writer.Key("hex");
        writeString(writer, toHex(*bytes));
        if (bytes->size() == 4) {
            writer.Key("int32");
            writer.Int(*decodeTimeStamp(*bytes));
        }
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
        writeString(writer, entry.key);
        writeValue(writer, entry);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace platform
