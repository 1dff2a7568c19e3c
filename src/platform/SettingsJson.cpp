#include "platform/SettingsJson.h"

#include "platform/JsonText.h"
#include "platform/SettingJsonFields.h"
#include "platform/TimeStamp.h"

#include <rapidjson/prettywriter.h>

namespace platform {
namespace {

using PrettyWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The fields both views share, and a 4-byte data value read as a time stamp too.
void writeValue(PrettyWriter& writer, const SettingEntry& entry) {
    writer.StartObject();
    writeSettingFields(writer, entry);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&entry.value);
    if (bytes && bytes->size() == 4) {
        writer.Key("int32");
        writer.Int(*decodeTimeStamp(*bytes));
    }
    writer.EndObject();
}

}  // namespace

std::string settingsToJson(const std::vector<SettingEntry>& entries) {
    return jsonLine<PrettyWriter>([&entries](PrettyWriter& writer) {
        writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
        writer.StartObject();
        for (const SettingEntry& entry : entries) {
            writer.Key(entry.key);
            writeValue(writer, entry);
        }
        writer.EndObject();
    });
}

}  // namespace platform
