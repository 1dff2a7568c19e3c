#pragma once

#include <string>

struct sqlite3;

namespace platform {

// SQLITE_OK when SQLite finds the database sound; otherwise the code, and why in verdict. The
// full check, not the quick one: only it sees keys out of order, which lookups would miss, and
// a settings file is small.
int checkIntegrity(sqlite3* db, std::string& verdict);

// The settings table as SQLite keeps its definition in a file the game made.
inline constexpr const char* kSettingsTableDefinition =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
    "ROWID";

// Whether the database holds the game's settings table, defined as the game defines it, and
// nothing else. False, with why, for the file of another program.
bool hasOnlyTheSettingsTable(sqlite3* db, std::string& why);

}  // namespace platform
