/*
 * Judges an open database by querying it through SqliteStatement, without writing to it. One check
 * is for damage, the other for the exact shape of the schema. A query that cannot be prepared
 * leaves its result empty, and so counts as a failed check.
 */
#include "platform/SqliteChecks.h"

#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <vector>

namespace platform {

int checkIntegrity(sqlite3* db, std::string& verdict) {
    int code = SQLITE_OK;
    auto check = SqliteStatement::prepare(db, "PRAGMA integrity_check(1)", code);
    // The argument 1 ends the check at the first problem, so one row tells enough.
    if (check && (code = check->step()) == SQLITE_ROW) {
        verdict = check->columnText(0);
        // Damage is reported as an ordinary row, so the error code has to be made here.
        return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    verdict = sqlite3_errmsg(db);
    return code;
}

bool hasOnlyTheSettingsTable(sqlite3* db, std::string& why) {
    int code = SQLITE_OK;
    auto objects = SqliteStatement::prepare(db, "SELECT type, name FROM sqlite_schema", code);
    std::vector<std::string> found;
    while (objects && objects->step() == SQLITE_ROW) {
        found.push_back(objects->columnText(0) + " " + objects->columnText(1));
    }
    // A TEXT primary key in a rowid table would list an automatic index too; only a WITHOUT ROWID
    // table gives this single entry.
    if (found != std::vector<std::string>{"table settings"}) {
        why = "it holds other tables than the game's settings";
        return false;
    }
    struct Column {
        std::string name, type;
        std::int64_t notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    // Order counts. The last number is the column's place in the primary key, from 1, or 0 outside
    // it.
    const std::vector<Column> expected = {
        {"key", "TEXT", 1, 1}, {"type", "TEXT", 1, 0}, {"value", "", 0, 0}};
    std::vector<Column> columns;
    auto info = SqliteStatement::prepare(db, "PRAGMA table_info(settings)", code);
    while (info && info->step() == SQLITE_ROW) {
        columns.push_back(
            {info->columnText(1), info->columnText(2), info->columnInt(3), info->columnInt(5)});
    }
    if (columns != expected) {
        why = "its settings table is not the game's";
        return false;
    }
    return true;
}

}  // namespace platform
