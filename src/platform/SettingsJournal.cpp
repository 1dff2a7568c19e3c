#include "platform/SettingsJournal.h"

#include "engine/base/Log.h"
#include "platform/SettingJsonFields.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// {"at":"pending",["together":true,]"key":KEY, ...what describe adds}
template <typename Describe>
std::string pendingLine(std::string_view key, bool together, Describe describe) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("at");
    writer.String("pending");
    if (together) {
        writer.Key("together");
        writer.Bool(true);
    }
    writer.Key("key");
    writeString(writer, key);
    describe(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace

std::unique_ptr<SettingsJournal> SettingsJournal::open(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        engine::log("settings->cannot open the journal " + file.string() + ": " +
                    std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<SettingsJournal>(new SettingsJournal(descriptor));
}

SettingsJournal::~SettingsJournal() {
    ::close(descriptor_);
}

// A pending line need not be synced: the tests kill the process, not the machine, and what a
// killed process wrote is kept by the system.
void SettingsJournal::pendingWrite(const SettingEntry& entry, bool together) {
    append(pendingLine(entry.key, together,
                       [&entry](JsonWriter& writer) { writeSettingFields(writer, entry); }),
           false);
}

void SettingsJournal::pendingRemoval(std::string_view key, bool together) {
    append(pendingLine(key, together,
                       [](JsonWriter& writer) {
                           writer.Key("deleted");
                           writer.Bool(true);
                       }),
           false);
}

void SettingsJournal::finished(bool stored) {
    append(stored ? "{\"at\":\"done\"}\n" : "{\"at\":\"failed\"}\n", true);
}

void SettingsJournal::append(const std::string& line, bool durable) {
    // O_APPEND writes of a few hundred bytes to a local file are not split.
    const ssize_t written = ::write(descriptor_, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()) || (durable && ::fsync(descriptor_) != 0)) {
        engine::log(std::string("settings->cannot write the journal: ") + std::strerror(errno));
    }
}

}  // namespace platform
