#include "platform/SettingsDatabase.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cassert>
#include <cctype>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectValue = "SELECT value FROM settings WHERE key = ?1 AND type = ?2";
constexpr const char* kStoreValue =
    "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemoveKey = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kListAll = "SELECT key, type, value FROM settings ORDER BY key";

// Codes that say the file itself is bad, as opposed to the folder or the disk refusing access.
bool meansBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

// An URI for a file that is only read: immutable, so that SQLite needs no lock or side file in
// a folder that cannot be written.
std::string readOnlyUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

std::string timeTag() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path sideFile(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// Renames the file and its -wal and -shm companions to a name that is not taken yet. Returns
// the new name, or nothing when the file could not be moved.
std::optional<fs::path> moveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + timeTag();
    fs::path target = base;
    std::error_code error;
    for (int n = 1; fs::exists(target, error) || fs::exists(sideFile(target, "-wal"), error); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(file, target, error);
    if (error) {
        engine::log("settings->could not move " + file.string() + " aside: " + error.message());
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = sideFile(file, suffix);
        if (fs::exists(side, error)) {
            fs::rename(side, sideFile(target, suffix), error);
        }
    }
    return target;
}

// WAL with a full sync at each commit: a write is on disk when it returns, and a crash in the
// middle of one leaves the previous state.
int makeDurable(sqlite3* db) {
    const int code = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return code;
    }
    return sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// SQLITE_OK when SQLite finds the file sound; otherwise the code, and why in verdict. The full
// check, not the quick one: only it sees keys out of order, which lookups would miss, and the
// file is small.
int checkIntegrity(sqlite3* db, std::string& verdict) {
    int code = SQLITE_OK;
    auto check = SqliteStatement::prepare(db, "PRAGMA integrity_check(1)", code);
    if (check && (code = check->step()) == SQLITE_ROW) {
        verdict = check->columnText(0);
        return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    verdict = sqlite3_errmsg(db);
    return code;
}

}  // namespace

struct SettingsDatabase::Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

struct SettingsDatabase::Attempt {
    std::unique_ptr<SettingsDatabase> database;
    bool brokenFile = false;
    std::string reason;
};

SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase::Attempt SettingsDatabase::attempt(const fs::path& file, Mode mode) {
    Attempt result;
    auto fail = [&result](int code, std::string reason) {
        result.brokenFile = meansBrokenFile(code);
        result.reason = std::move(reason);
        return std::move(result);
    };

    std::error_code error;
    if (mode != Mode::Memory && fs::exists(file, error) && !fs::is_regular_file(file, error)) {
        return fail(SQLITE_NOTADB, "it is not a regular file");
    }

    auto database = std::unique_ptr<SettingsDatabase>(new SettingsDatabase());
    database->connection_ = std::make_unique<Connection>();
    sqlite3*& db = database->connection_->db;
    int code = SQLITE_OK;
    switch (mode) {
        case Mode::ReadWrite:
            code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
            break;
        case Mode::ReadOnly:
            code = sqlite3_open_v2(readOnlyUri(file).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
        case Mode::Memory:
            code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
            break;
    }
    if (code != SQLITE_OK) {
        return fail(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(db, 2000);

    if (mode == Mode::ReadWrite && (code = makeDurable(db)) != SQLITE_OK) {
        return fail(code, sqlite3_errmsg(db));
    }
    if (mode != Mode::Memory) {
        std::string verdict;
        if (code = checkIntegrity(db, verdict); code != SQLITE_OK) {
            return fail(code, verdict);
        }
    }
    database->writable_ = mode != Mode::ReadOnly && sqlite3_db_readonly(db, "main") == 0;
    if (database->writable_ &&
        (code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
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
    for (auto [slot, sql] :
         {std::pair{&selectValue_, kSelectValue}, std::pair{&storeValue_, kStoreValue},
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

    Attempt first = attempt(file, Mode::ReadWrite);
    if (first.database) {
        return std::move(first.database);
    }

    if (first.brokenFile) {
        if (const auto moved = moveAside(file)) {
            engine::log("settings->" + file.string() + " could not be used (" + first.reason +
                        "); moved to " + moved->string() + "; starting with empty progress");
            Attempt fresh = attempt(file, Mode::ReadWrite);
            if (fresh.database) {
                return std::move(fresh.database);
            }
            first = std::move(fresh);
        }
    } else if (fs::exists(file, error)) {
        Attempt reading = attempt(file, Mode::ReadOnly);
        if (reading.database) {
            engine::log("settings->" + file.string() + " is open for reading only (" +
                        first.reason + "); progress will not be saved");
            return std::move(reading.database);
        }
    }

    engine::log("settings->" + file.string() + " cannot be used (" + first.reason +
                "); progress is kept in memory for this run only");
    Attempt memory = attempt({}, Mode::Memory);
    assert(memory.database && "SQLite can always open a database in memory");
    return std::move(memory.database);
}

int SettingsDatabase::execute(const char* sql) {
    return sqlite3_exec(connection_->db, sql, nullptr, nullptr, nullptr);
}

const char* SettingsDatabase::lastError() const {
    return sqlite3_errmsg(connection_->db);
}

}  // namespace platform
