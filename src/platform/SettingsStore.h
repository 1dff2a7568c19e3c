#pragma once

#include "platform/SettingEntry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsDatabase;
class SettingsJournal;

// The saved progress: typed values by key in one SQLite file, settings.db, in the data
// directory. One row per key with its type; a key that is missing or holds another type reads
// as the default (false, 0, "", no data). Every write is on disk when the call returns.
//
// A file that cannot be opened or is corrupt is moved aside (settings.db.corrupt-<time>), never
// deleted, and the store starts empty; one log line says where the old file went. When the
// folder cannot be written, writes fail with a log line and return false while reads go on
// from what is there. Main thread only.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    // Never null: when no file can be used at all the store lives in memory for this run (and
    // says so in the log).
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBool(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    std::optional<std::vector<std::uint8_t>> getData(std::string_view key) const;

    // Each replaces whatever the key held, of any type. False (with a log line) when the write
    // did not reach the disk.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key, std::string_view value);
    bool setData(std::string_view key, std::span<const std::uint8_t> value);

    // Removing restores the default. False only when the write failed.
    bool remove(std::string_view key);

    // Stores the values and removes the keys in one write: after a failure or a kill the store
    // holds all of the changes or none of them. False (with a log line) when they did not reach
    // the disk; nothing has changed then.
    bool storeTogether(std::span<const SettingEntry> values,
                       std::span<const std::string_view> removals);

    // Every stored setting, ordered by key.
    std::vector<SettingEntry> entries() const;

    // Where the file is, or empty when the store lives in memory for this run.
    const std::filesystem::path& path() const;
    // False when the file could only be opened for reading: every set then fails.
    bool isWritable() const;

    // From now on every set and delete is also recorded in FILE (see SettingsJournal), for tests
    // that kill the game. False (with a log line) when FILE cannot be opened.
    bool keepJournal(const std::filesystem::path& file);

private:
    explicit SettingsStore(std::unique_ptr<SettingsDatabase> database);
    // Records the outcome of the write the journal was told about; returns stored.
    bool journaled(bool stored);

    std::unique_ptr<SettingsDatabase> database_;
    std::unique_ptr<SettingsJournal> journal_;
};

}  // namespace platform
