#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One prepared statement, kept for the life of its connection so that each read or write only
// binds and steps. Parameters are always bound, never pasted into the text.
class SqliteStatement {
public:
    // Null (with the SQLite error code in errorCode) when the text does not compile against
    // this database, for example because its table has another shape.
    static std::unique_ptr<SqliteStatement> prepare(sqlite3* db, std::string_view sql,
                                                    int& errorCode);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binding keeps a view: the text or bytes must live until reset().
    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindBlob(int index, std::span<const std::uint8_t> bytes);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for the next use; bindings are cleared.
    void reset();

    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;
    std::span<const std::uint8_t> columnBlob(int column) const;

private:
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    sqlite3_stmt* statement_;
};

}  // namespace platform
