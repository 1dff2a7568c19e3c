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
#include <vector>

namespace platform {

class SaveStatus;
class SettingsDatabase;
class SettingsJournal;

// The saved progress: typed values by key in one SQLite file, settings.db, in the data
// directory. One row per key with its type; a key that is missing or holds another type reads
// as the default (false, 0, "", no data). Every write is on disk when the call returns.
//
// The store owns its file for the run (one game per data folder), so it reads every setting
// once, as it opens, and serves reads from memory after that. Memory takes each write once the
// disk has taken it (or refused it: below). A write of the value a key already holds has
// nothing to save and is not made.
//
// A file that cannot be opened or is corrupt is moved aside (settings.db.corrupt-<time>), never
// deleted, and the store starts empty; one log line says where the old file went.
//
// A write the disk does not take (a full disk, a file that can only be read) is kept in memory
// and read back from there, so that for the rest of the run the game shows what it wrote: coins
// it charged stay charged, rewards it paid stay paid. Each later write is made together with the
// ones that wait, in one transaction, so that the disk never holds a later change without the
// earlier ones; so is a try every few seconds of play (timePassed), and a last one as the store
// closes. A file that could not be written when the store opened, or made (a full disk, media
// that were read-only), is tried again the same way, and once it takes writes it gets all that
// waited. While any wait, writes are not kept (see reportSavingTo).
//
// The writes of one pass or one player action are gathered by a SettingsBatch and reach the disk
// together. Main thread only.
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
    // memory and written later if the disk lets it. Inside a SettingsBatch they only gather the
    // change and return true: the batch writes it when it ends.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key, std::string_view value);
    bool setData(std::string_view key, std::span<const std::uint8_t> value);

    // Removing restores the default. False only when the write failed.
    bool remove(std::string_view key);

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
    // Seconds of play have passed: while writes wait, they are tried again every
    // kRetrySeconds of it.
    static constexpr double kRetrySeconds = 2;
    void timePassed(double seconds);

    // From now on every set and delete is also recorded in FILE (see SettingsJournal), for tests
    // that kill the game. False (with a log line) when FILE cannot be opened.
    bool keepJournal(const std::filesystem::path& file);

private:
    friend class SettingsBatch;
    using Value = decltype(SettingEntry::value);
    // A value, or nothing for a removal.
    using Change = std::optional<Value>;
    using Changes = std::map<std::string, Change, std::less<>>;

    SettingsStore(std::unique_ptr<SettingsDatabase> database, std::filesystem::path file);
    // Whether writes go to the file: it is open for writing, not in memory.
    bool savesToTheFile() const;
    void takeTheFileIfItCan();
    // Tries to write what waits (and to take the file first, when it has to); retrySaving
    // then reports whether writes are kept.
    void saveWhatWaits();
    void retrySaving();
    void savedAgain();
    // Reads every setting of the file into memory.
    void load();
    // What a read of key finds: the open batch's change, else the value in memory; null when
    // the key holds nothing.
    const Value* find(std::string_view key) const;
    template <typename T>
    const T* valueOf(std::string_view key) const;

    void beginBatch();
    void endBatch();
    bool write(std::string_view key, Change change);
    // Writes the changes with the ones that wait, in one write; together marks a batch. When
    // the disk does not take them they wait in memory, and the result is false.
    bool apply(Changes changes, bool together);
    // Leaves out the values that memory, and so the file or the changes waiting, already hold.
    void dropUnchanged(Changes& changes) const;
    // The changes on the disk, all or none, recorded in the journal; false when the disk did
    // not take them.
    bool writeToDisk(const Changes& changes, bool together);
    void journalPending(const Changes& changes, bool together);
    void remember(const Changes& changes);
    void updateKept();

    std::unique_ptr<SettingsDatabase> database_;
    std::filesystem::path file_;  // the settings.db it opened, wherever the settings live now
    std::unique_ptr<SettingsJournal> journal_;
    // Every setting as the reads see it outside a batch: the file's rows, with the changes that
    // wait applied.
    std::map<std::string, Value, std::less<>> values_;
    // Changes the disk has not taken yet.
    Changes waiting_;
    // Changes of the open batch, not written yet.
    Changes batch_;
    int batchDepth_ = 0;
    std::string failure_;  // why the last write the disk did not take failed
    bool kept_ = false;
    double sinceRetry_ = 0;
    SaveStatus* status_ = nullptr;
};

}  // namespace platform
