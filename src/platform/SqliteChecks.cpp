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
    auto objects = SqliteStatement::prepare(db, "SELECT type, name, sql FROM sqlite_schema", code);
    std::vector<std::string> found;
    std::string definition;
    while (objects && objects->step() == SQLITE_ROW) {
        found.push_back(objects->columnText(0) + " " + objects->columnText(1));
        definition = objects->columnText(2);
    }
    if (found != std::vector<std::string>{"table settings"}) {
        why = "it holds other tables than the game's settings";
        return false;
    }
    // SQLite keeps the statement as it was given, "IF NOT EXISTS" left out. Anything else in
    // it (a check, a generated column, another collation) would change what the game's
    // writes do, or make every one of them fail.
    if (definition != kSettingsTableDefinition) {
        why = "its settings table is not the game's: " + definition;
        return false;
    }
    return true;
}

}  // namespace platform
