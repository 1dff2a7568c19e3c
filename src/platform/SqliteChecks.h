#pragma once

#include <string>

struct sqlite3;

namespace platform {

// SQLITE_OK when SQLite finds the database sound; otherwise the code, and why in verdict. The
// full check, not the quick one: only it sees keys out of order, which lookups would miss, and
// a settings file is small.
int checkIntegrity(sqlite3* db, std::string& verdict);

// Whether the database holds the settings table and nothing else: key TEXT PRIMARY KEY NOT NULL,
// type TEXT NOT NULL, value. False, with why, for the file of another program.
bool hasOnlyTheSettingsTable(sqlite3* db, std::string& why);

}  // namespace platform
