#include "platform/SettingsDatabase.h"

#include "engine/base/Log.h"
#include "platform/DatabaseFiles.h"
#include "platform/PrivateTempFolder.h"
#include "platform/SqliteChecks.h"
#include "platform/SqliteFileName.h"

#include <sqlite3.h>

#include <cassert>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreValue =
    "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemoveKey = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kListAll = "SELECT key, type, value FROM settings ORDER BY key";

// The game's table, made when the file has none yet.
std::string createTableIfMissing() {
    constexpr std::string_view kCreate = "CREATE TABLE ";
    std::string sql = kSettingsTableDefinition;
    sql.insert(kCreate.size(), "IF NOT EXISTS ");
    return sql;
}

// Codes that say the file itself is bad, as opposed to the folder or the disk refusing access.
bool meansBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

// WAL with a full sync at each commit: a write is on disk when it returns, and a crash in the
// middle of one leaves the previous state.
//
// The settings fill a few pages, so the -wal is copied back into the file every 32 pages
// rather than SQLite's 1000: the -wal then stays small and later commits write over its first
// pages in place. Syncing a file that does not grow needs no change of its size on the disk,
// and costs about half of syncing one that grows, copying back included.
int makeDurable(sqlite3* db) {
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                               "PRAGMA wal_autocheckpoint = 32"}) {
        if (const int code = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
            code != SQLITE_OK) {
            return code;
        }
    }
    return SQLITE_OK;
}

// The file with the writes waiting in its -wal, read into memory. SQLite can read a -wal only
// with a -shm beside it, which read-only media without one cannot get: a copy of the two
// elsewhere can.
int openSnapshot(const DatabaseFiles& files, sqlite3*& db) {
    const PrivateTempFolder scratch;
    const std::optional<fs::path> copy = files.copyInto(scratch.path());
    if (!copy) return SQLITE_CANTOPEN;
    sqlite3* source = nullptr;
    int code = sqlite3_open_v2(copy->c_str(), &source, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        code =
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db);
        if (code == SQLITE_DONE) code = SQLITE_OK;
        sqlite3_backup_finish(backup);
    }
    sqlite3_close_v2(source);
    return code;
}

std::set<std::string> keysOf(SettingsDatabase& database) {
    std::set<std::string> keys;
    SqliteStatement& list = database.listAll();
    while (list.step() == SQLITE_ROW) keys.insert(list.columnText(0));
    list.reset();
    return keys;
}

// SQLite applies a -wal left beside the file on its own, even one from another copy of the
// game, so what it did is said.
void logAppliedWal(const fs::path& file, const std::set<std::string>& before,
                   SettingsDatabase& database) {
    const std::set<std::string> after = keysOf(database);
    std::size_t gone = 0;
    for (const std::string& key : before) gone += after.count(key) == 0 ? 1 : 0;
    std::string line = "settings->applied the writes waiting in " + file.string() +
                       "-wal (left by a run that did not end cleanly, or by another copy): " +
                       std::to_string(before.size()) + " settings in the file alone, " +
                       std::to_string(after.size()) + " with them";
    if (gone > 0) line += "; " + std::to_string(gone) + " settings the file held are gone";
    engine::log(line);
}

}  // namespace

struct SettingsDatabase::Connection {
    std::unique_ptr<SqliteFileName> name;  // outlives db, which may use its folder handle
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

struct SettingsDatabase::Attempt {
    std::unique_ptr<SettingsDatabase> database;
    bool brokenFile = false;
    std::string reason;
};

SettingsDatabase::~SettingsDatabase() = default;

int SettingsDatabase::openConnection(const fs::path& file, Mode mode, std::string& why) {
    Connection& connection = *connection_;
    sqlite3*& db = connection.db;
    if (mode == Mode::Memory) {
        return sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    }
    if (mode == Mode::Snapshot) return openSnapshot(DatabaseFiles(file), db);
    connection.name = SqliteFileName::forFile(file, why);
    if (!connection.name) return SQLITE_CANTOPEN;
    if (mode == Mode::ReadWrite) {
        return sqlite3_open_v2(connection.name->name(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, connection.name->vfs());
    }
    // Immutable: SQLite needs no lock or side file in a folder that cannot be written, and
    // reads the file alone, without what waits in a -wal.
    return sqlite3_open_v2(connection.name->uri("immutable=1").c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

SettingsDatabase::Attempt SettingsDatabase::attempt(const fs::path& file, Mode mode) {
    Attempt result;
    auto database = std::unique_ptr<SettingsDatabase>(new SettingsDatabase());
    database->connection_ = std::make_unique<Connection>();
    sqlite3*& db = database->connection_->db;
    auto fail = [&result, &db](int code, std::string reason) {
        // Closing the last connection of a file in WAL mode copies the -wal into the file. Not
        // for a file that failed: it is about to be moved aside as it was found, and what the
        // -wal holds may be exactly what is wrong with it.
        if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result.brokenFile = meansBrokenFile(code);
        result.reason = std::move(reason);
        return std::move(result);
    };

    std::error_code error;
    if (mode != Mode::Memory && fs::exists(file, error) && !fs::is_regular_file(file, error)) {
        return fail(SQLITE_NOTADB, "it is not a regular file");
    }

    std::string why;
    int code = database->openConnection(file, mode, why);
    if (code != SQLITE_OK) {
        if (why.empty()) why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return fail(code, why);
    }
    sqlite3_busy_timeout(db, 2000);

    // Checked before anything can write to it, so that a broken file is moved aside unchanged.
    if (mode != Mode::Memory) {
        std::string verdict;
        if (code = checkIntegrity(db, verdict); code != SQLITE_OK) {
            return fail(code, verdict);
        }
    }
    if (mode == Mode::ReadWrite && (code = makeDurable(db)) != SQLITE_OK) {
        return fail(code, sqlite3_errmsg(db));
    }
    database->writable_ =
        (mode == Mode::ReadWrite || mode == Mode::Memory) && sqlite3_db_readonly(db, "main") == 0;
    if (database->writable_ && (code = sqlite3_exec(db, createTableIfMissing().c_str(), nullptr,
                                                    nullptr, nullptr)) != SQLITE_OK) {
        return fail(code, sqlite3_errmsg(db));
    }
    if (code = database->prepareStatements(); code != SQLITE_OK) {
        return fail(code, sqlite3_errmsg(db));
    }
    if (mode != Mode::Memory) {
        database->path_ = file;
    }
    result.database = std::move(database);
    return result;
}

int SettingsDatabase::prepareStatements() {
    int code = SQLITE_OK;
    for (auto [slot, sql] : {std::pair{&storeValue_, kStoreValue},
                             std::pair{&removeKey_, kRemoveKey}, std::pair{&listAll_, kListAll}}) {
        *slot = SqliteStatement::prepare(connection_->db, sql, code);
        if (!*slot) {
            return code;  // the table has another shape: not a settings file of ours
        }
    }
    return SQLITE_OK;
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const fs::path& file) {
    std::error_code error;
    if (!file.parent_path().empty()) {
        fs::create_directories(file.parent_path(), error);
        if (error) {
            engine::log("settings->cannot create " + file.parent_path().string() + ": " +
                        error.message());
        }
    }

    const DatabaseFiles files(file);
    const bool walWaits = files.hasWaitingWal();
    // What the file holds without the -wal: to say what applying it changed, and to go on with
    // the file alone when the -wal is what spoils it.
    std::optional<std::set<std::string>> keysOfFileAlone;
    if (walWaits) {
        if (Attempt alone = attempt(file, Mode::FileAlone); alone.database) {
            keysOfFileAlone = keysOf(*alone.database);
        }
    }

    Attempt first = attempt(file, Mode::ReadWrite);
    if (first.database) {
        if (keysOfFileAlone) logAppliedWal(file, *keysOfFileAlone, *first.database);
        return std::move(first.database);
    }

    if (first.brokenFile && keysOfFileAlone) {
        if (const auto kept = files.keepCompanionsAside("corrupt")) {
            engine::log("settings->" + file.string() + " is sound but not with its -wal (" +
                        first.reason + "); both kept as " + kept->string() +
                        " and its -wal; going on with the file alone");
            Attempt alone = attempt(file, Mode::ReadWrite);
            if (alone.database) {
                return std::move(alone.database);
            }
            first = std::move(alone);
        }
    } else if (first.brokenFile) {
        if (const auto moved = files.moveAside("corrupt")) {
            engine::log("settings->" + file.string() + " could not be used (" + first.reason +
                        "); moved to " + moved->string() + "; starting with empty progress");
            Attempt fresh = attempt(file, Mode::ReadWrite);
            if (fresh.database) {
                return std::move(fresh.database);
            }
            first = std::move(fresh);
        }
    } else if (fs::exists(file, error)) {
        if (auto reading = openForReading(files, first.reason)) return reading;
    }

    // With no progress there yet, the file may be made once the disk takes writes.
    const bool nothingThere = !fs::exists(file, error) || fs::file_size(file, error) == 0;
    engine::log("settings->" + file.string() + " cannot be used (" + first.reason +
                (nothingThere ? "); progress is kept in memory until it can be made"
                              : "); progress is kept in memory for this run only"));
    Attempt memory = attempt({}, Mode::Memory);
    assert(memory.database && "SQLite can always open a database in memory");
    memory.database->mayBecomeWritable_ = nothingThere;
    return std::move(memory.database);
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::openForWriting(const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    Attempt writing = attempt(file, Mode::ReadWrite);
    if (!writing.database || !writing.database->writable_) return nullptr;
    return std::move(writing.database);
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::openForReading(const DatabaseFiles& files,
                                                                   const std::string& why) {
    const std::string file = files.file().string();
    if (files.hasWaitingWal()) {
        Attempt snapshot = attempt(files.file(), Mode::Snapshot);
        if (snapshot.database) {
            engine::log("settings->" + file + " is open for reading only (" + why +
                        "), with the writes waiting in its -wal read from a copy; progress "
                        "is kept in memory until the disk takes writes");
            snapshot.database->mayBecomeWritable_ = true;
            return std::move(snapshot.database);
        }
        engine::log("settings->the writes waiting in " + file + "-wal cannot be read (" +
                    snapshot.reason + "); the file alone is used");
    }
    Attempt reading = attempt(files.file(), Mode::FileAlone);
    if (!reading.database) return nullptr;
    engine::log("settings->" + file + " is open for reading only (" + why +
                "); progress is kept in memory until the disk takes writes");
    reading.database->mayBecomeWritable_ = true;
    return std::move(reading.database);
}

int SettingsDatabase::execute(const char* sql) {
    return sqlite3_exec(connection_->db, sql, nullptr, nullptr, nullptr);
}

const char* SettingsDatabase::lastError() const {
    return sqlite3_errmsg(connection_->db);
}

}  // namespace platform
