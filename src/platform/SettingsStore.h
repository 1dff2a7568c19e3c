#pragma once

#include "platform/SettingEntry.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class SaveStatus;
class SettingsDatabase;
class SettingsJournal;

// The saved progress: typed values by key in one SQLite file, settings.db, in the data
// directory. One row per key with its type; a key that is missing or holds another type reads
// as the default (false, 0, "", no data). Every write is on disk when the call returns.
//
// A file that cannot be opened or is corrupt is moved aside (settings.db.corrupt-<time>), never
// deleted, and the store starts empty; one log line says where the old file went.
//
// A write the disk does not take (a full disk, a file that can only be read) is kept in memory
// and read back from there, so that for the rest of the run the game shows what it wrote: coins
// it charged stay charged, rewards it paid stay paid. Each later write first tries to write the
// ones that wait, so that they reach the disk once it takes writes again. While any wait,
// writes are not kept (see reportSavingTo). Main thread only.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";
    // The name the store reports under to a SaveStatus.
    static constexpr const char* kSaveSource = "settings store";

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

    // Each replaces whatever the key held, of any type. False (with a log line for the first
    // of a run of them) when the write did not reach the disk; it is then read back from
    // memory and written later if the disk lets it.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key, std::string_view value);
    bool setData(std::string_view key, std::span<const std::uint8_t> value);

    // Removing restores the default. False only when the write failed.
    bool remove(std::string_view key);

    // Stores the values and removes the keys in one write: after a failure or a kill the disk
    // holds all of the changes or none of them. False (with a log line for the first of a run of
    // failed writes) when they did not reach the disk; they are then read back from memory, as
    // single writes are, and later written together.
    bool storeTogether(std::span<const SettingEntry> values,
                       std::span<const std::string_view> removals);

    // Every stored setting, ordered by key, as the reads see them.
    std::vector<SettingEntry> entries() const;

    // Where the file is, or empty when the store lives in memory for this run.
    const std::filesystem::path& path() const;
    // False when the file could only be opened for reading: every set then fails.
    bool isWritable() const;
    // Whether every write so far reached the disk and will: false while writes wait in memory,
    // and for the whole run when the file can only be read or the store lives in memory.
    bool writesKept() const;
    // Tells status whether writes are kept, now and at each change, under kSaveSource.
    void reportSavingTo(SaveStatus& status);

    // From now on every set and delete is also recorded in FILE (see SettingsJournal), for tests
    // that kill the game. False (with a log line) when FILE cannot be opened.
    bool keepJournal(const std::filesystem::path& file);

private:
    using Value = decltype(SettingEntry::value);
    // A value, or nothing for a removal.
    using Change = std::optional<Value>;
    using Changes = std::vector<std::pair<std::string, Change>>;

    explicit SettingsStore(std::unique_ptr<SettingsDatabase> database);
    bool write(std::string_view key, Change change);
    // Writes the changes (one alone, or several together); what the disk does not take waits
    // in memory. False then.
    bool apply(Changes changes, bool together);
    void journalPending(const std::string& key, const Change& change, bool together);
    // One change on the disk, recorded in the journal; false when the disk did not take it.
    bool writeToDisk(const std::pair<std::string, Change>& change);
    // Several, all or none of them, in one transaction.
    bool writeToDiskTogether(const Changes& changes);
    // Writes what waits, all together.
    void writeWaiting();
    // The change waiting for key, or null.
    const Change* waiting(std::string_view key) const;
    template <typename T>
    std::optional<T> waitingValue(std::string_view key, bool& found) const;
    void updateKept();

    std::unique_ptr<SettingsDatabase> database_;
    std::unique_ptr<SettingsJournal> journal_;
    std::map<std::string, Change, std::less<>> waiting_;
    std::string failure_;  // why the last write the disk did not take failed
    bool kept_ = false;
    SaveStatus* status_ = nullptr;
};

}  // namespace platform
