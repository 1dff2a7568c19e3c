#pragma once

#include "platform/SettingEntry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class SideFile;

// A record of the settings store's writes, for tests that kill the game and then check that
// every write the store acknowledged is still there. Off unless asked for (scripted play's
// --settings-journal FILE). One JSON object a line, appended to FILE:
//   {"at":"pending","key":"K","type":"int","value":5}    before the write ("hex" for data)
//   {"at":"pending","key":"K","deleted":true}             before a delete
//   {"at":"done"} or {"at":"failed"}                      once the call returns
// Changes stored together are one pending line each, marked "together":true, and then one
// outcome for all of them. A "done" line is on disk (fsync) before the store's call returns, so
// the pending lines last in the file are the only write whose outcome a kill leaves open.
class SettingsJournal {
public:
    // Null (with a log line) when the file cannot be opened for appending or is not a regular
    // file.
    static std::unique_ptr<SettingsJournal> open(const std::filesystem::path& file);
    ~SettingsJournal();
    SettingsJournal(const SettingsJournal&) = delete;
    SettingsJournal& operator=(const SettingsJournal&) = delete;

    // together: one of several changes that are stored together.
    void pendingWrite(const SettingEntry& entry, bool together = false);
    void pendingRemoval(const std::string& key, bool together = false);
    void finished(bool stored);

private:
    explicit SettingsJournal(std::unique_ptr<SideFile> file);
    void append(const std::string& line, bool durable);

    std::unique_ptr<SideFile> file_;
};

}  // namespace platform
