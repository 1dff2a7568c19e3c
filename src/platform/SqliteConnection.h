#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace platform {

class SqliteFileName;

// A connection to a settings file that is only read, closed when this goes.
class SqliteConnection {
public:
    // The file as it lies, alone: nothing is written or made beside it, and no -wal is read.
    // Null, with the reason in error, when SQLite cannot open it.
    static std::unique_ptr<SqliteConnection> openImmutable(const std::filesystem::path& file,
                                                           std::string& error);
    // The file where a game may be playing on it, with the writes waiting in its -wal: a
    // reader among the game's connections, which leaves the -wal to them (closing it never
    // copies the -wal into the file). Null, with the reason in error, when SQLite cannot open
    // it.
    static std::unique_ptr<SqliteConnection> openShared(const std::filesystem::path& file,
                                                        std::string& error);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* db() const { return db_; }

private:
    SqliteConnection() = default;

    std::unique_ptr<SqliteFileName> name_;  // outlives db_, which may use its folder handle
    sqlite3* db_ = nullptr;
};

}  // namespace platform
