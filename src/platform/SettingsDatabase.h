#pragma once

#include "platform/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DatabaseFiles;

// The SQLite connection behind the settings store and its prepared statements. Opening checks
// the file and recovers from a broken one: a corrupt or unreadable file is moved aside as it
// was found (a sound file spoilt only by the -wal beside it is kept, its -wal put aside); a
// file that cannot be written (a full disk, read-only media) is opened for reading, with the
// writes waiting in its -wal; and when nothing else works the settings live in memory for
// this run.
class SettingsDatabase {
public:
    // Never null.
    static std::unique_ptr<SettingsDatabase> open(const std::filesystem::path& file);
    // The file opened for writing as it is, or null when it still cannot be (no recovery, no
    // log line): for a store whose file took no writes when it opened, to try again.
    static std::unique_ptr<SettingsDatabase> openForWriting(const std::filesystem::path& file);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // INSERT OR REPLACE (key, type, value) = (?1, ?2, ?3)
    SqliteStatement& storeValue() { return *storeValue_; }
    // DELETE WHERE key = ?1
    SqliteStatement& removeKey() { return *removeKey_; }
    // SELECT key, type, value ORDER BY key
    SqliteStatement& listAll() { return *listAll_; }

    // Runs a statement that gives no rows (BEGIN, COMMIT, ROLLBACK); its SQLite result code.
    int execute(const char* sql);

    // The message of the last failed call on this connection.
    const char* lastError() const;
    // Empty when the settings live in memory.
    const std::filesystem::path& path() const { return path_; }
    bool isWritable() const { return writable_; }
    // Whether the file may take writes later, as what it holds was read (or there was nothing
    // to read): false when the settings live in memory because a file that is there could not
    // be read, which must not be written over with them.
    bool mayBecomeWritable() const { return mayBecomeWritable_; }

private:
    // FileAlone reads the file without what waits in its -wal; Snapshot reads both from a copy.
    enum class Mode { ReadWrite, FileAlone, Snapshot, Memory };
    struct Connection;
    struct Attempt;

    SettingsDatabase() = default;
    static Attempt attempt(const std::filesystem::path& file, Mode mode);
    // For a file that is there but cannot be written; null when it cannot be read either.
    static std::unique_ptr<SettingsDatabase> openForReading(const DatabaseFiles& files,
                                                            const std::string& why);
    // SQLITE_OK, or the code (and perhaps the reason in why) when SQLite cannot open it.
    int openConnection(const std::filesystem::path& file, Mode mode, std::string& why);
    // SQLITE_OK, or the code of the first statement that does not compile.
    int prepareStatements();

    std::unique_ptr<Connection> connection_;
    std::filesystem::path path_;
    bool writable_ = false;
    bool mayBecomeWritable_ = false;
    std::unique_ptr<SqliteStatement> storeValue_;
    std::unique_ptr<SqliteStatement> removeKey_;
    std::unique_ptr<SqliteStatement> listAll_;
};

}  // namespace platform
