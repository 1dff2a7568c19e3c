/*
 * Owns one sqlite3_stmt from prepare() until destruction. A use binds the parameters, steps, reads
 * columns after each SQLITE_ROW, and ends with reset(). Parameter indexes count from 1, column
 * indexes from 0.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <cassert>
#include <limits>

namespace platform {

std::unique_ptr<SqliteStatement> SqliteStatement::prepare(sqlite3* db, std::string_view sql,
                                                          int& errorCode) {
    assert(db && "a statement needs an open database");
    sqlite3_stmt* statement = nullptr;
    // The length is passed along, so the view needs no closing zero. The flag tells SQLite that
    // the statement will be kept and reused.
    errorCode = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Text without any SQL, such as a lone comment, gives a null statement with SQLITE_OK, so null
    // does not always come with an error code.
    if (errorCode != SQLITE_OK || statement == nullptr) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(statement));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    assert(text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           "a text of more than 2 GB cannot be stored");
    // An empty view may have no data pointer; SQLite would then bind NULL instead of "".
    sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::bindBlob(int index, std::span<const std::uint8_t> bytes) {
    assert(bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           "data of more than 2 GB cannot be stored");
    // A null data pointer would bind NULL; a zeroblob of length 0 stays an empty blob.
    if (bytes.empty()) {
        sqlite3_bind_zeroblob(statement_, index, 0);
    } else {
        sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    }
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

// The code from sqlite3_reset only repeats the failure step() already returned. Resetting alone
// would keep the bindings, and with them pointers to text or bytes the caller may since have
// freed.
void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::columnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

// The size is asked for after the text, so that it counts the bytes of the converted form. Using
// it keeps zeros inside the text. NULL reads as an empty string.
std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// The span points into SQLite's memory and holds only until the next step(), reset() or
// destruction, so copy what must last longer. NULL and an empty blob both come back empty.
std::span<const std::uint8_t> SqliteStatement::columnBlob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr) {
        return {};
    }
    return {bytes, static_cast<std::size_t>(size)};
}

}  // namespace platform
