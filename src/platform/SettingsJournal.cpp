#include "platform/SettingsJournal.h"

#include "engine/base/Log.h"
#include "platform/JsonText.h"
#include "platform/SettingJsonFields.h"
#include "platform/SideFile.h"

namespace platform {
namespace {

// {"at":"pending",["together":true,]"key":KEY, ...what describe adds}
template <typename Describe>
std::string pendingLine(const std::string& key, bool together, Describe describe) {
    const auto write = [&](JsonWriter& writer) {
        writer.StartObject();
        writer.Key("at");
        writer.String("pending");
        if (together) {
            writer.Key("together");
            writer.Bool(true);
        }
        writer.Key("key");
        writer.String(key);
        describe(writer);
        writer.EndObject();
    };
    return jsonLine(write);
}

}  // namespace

std::unique_ptr<SettingsJournal> SettingsJournal::open(const std::filesystem::path& file) {
    std::string why;
    auto opened = SideFile::openForAppend(file, why);
    if (!opened) {
        engine::log("settings->cannot open the journal " + file.string() + ": " + why);
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<SettingsJournal>(new SettingsJournal(std::move(opened)));
}

SettingsJournal::SettingsJournal(std::unique_ptr<SideFile> file) : file_(std::move(file)) {}

// Defined here because unique_ptr needs the complete SideFile to delete it.
SettingsJournal::~SettingsJournal() = default;

// A pending line need not be synced: the tests kill the process, not the machine, and what a
// killed process wrote is kept by the system.
void SettingsJournal::pendingWrite(const SettingEntry& entry, bool together) {
    append(pendingLine(entry.key, together,
                       [&entry](JsonWriter& writer) { writeSettingFields(writer, entry); }),
           false);
}

void SettingsJournal::pendingRemoval(const std::string& key, bool together) {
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
    std::string why;
    // A failed append skips the sync, so why still holds the append's reason.
    if (!file_->append(line, why) || (durable && !file_->sync(why))) {
        engine::log("settings->cannot write the journal: " + why);
    }
}

}  // namespace platform
