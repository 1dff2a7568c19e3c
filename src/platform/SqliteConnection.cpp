#include "platform/SqliteConnection.h"

#include "platform/SqliteFileName.h"

#include <sqlite3.h>

namespace platform {

std::unique_ptr<SqliteConnection> SqliteConnection::openImmutable(const std::filesystem::path& file,
                                                                  std::string& error) {
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
    connection->name_ = SqliteFileName::forFile(file, error);
    if (!connection->name_) return nullptr;
    if (sqlite3_open_v2(connection->name_->uri("immutable=1").c_str(), &connection->db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + sqlite3_errmsg(connection->db_);
        return nullptr;
    }
    return connection;
}

// Read-write where the folder allows, so that SQLite may make the -shm a -wal needs; the
// connection itself only reads.
std::unique_ptr<SqliteConnection> SqliteConnection::openShared(const std::filesystem::path& file,
                                                               std::string& error) {
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
    connection->name_ = SqliteFileName::forFile(file, error);
    if (!connection->name_) return nullptr;
    for (const int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
        sqlite3*& db = connection->db_;
        if (sqlite3_open_v2(connection->name_->name(), &db, flags, connection->name_->vfs()) ==
            SQLITE_OK) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            return connection;
        }
        error = "cannot open " + file.string() + ": " + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return nullptr;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

}  // namespace platform
