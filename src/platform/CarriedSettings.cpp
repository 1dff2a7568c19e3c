#include "platform/CarriedSettings.h"

#include "platform/DatabaseFiles.h"
#include "platform/SqliteChecks.h"
#include "platform/SqliteConnection.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestKeyShown = 48;

// A key as a reason shows it: on one line, and not all of an absurd one.
std::string shown(std::string_view key) {
    std::string text;
    for (const char c : key.substr(0, kLongestKeyShown)) {
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    if (key.size() > kLongestKeyShown) {
        text += "... (" + std::to_string(key.size()) + " bytes)";
    }
    return text;
}

struct StoredType {
    SettingType type;
    const char* storageClass;  // what SQLite keeps the value as
};

std::optional<StoredType> storedTypeNamed(std::string_view name) {
    if (name == "bool") return StoredType{SettingType::Bool, "integer"};
    if (name == "int") return StoredType{SettingType::Int, "integer"};
    if (name == "string") return StoredType{SettingType::String, "text"};
    if (name == "data") return StoredType{SettingType::Data, "blob"};
    return std::nullopt;
}

// One row as the game would have stored it, or why it cannot be.
struct Row {
    std::optional<SettingEntry> entry;
    std::string why;
};

Row integerRow(std::string key, SettingType type, std::int64_t stored) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (type == SettingType::Bool) {
        if (stored != 0 && stored != 1) return {{}, "a flag that holds " + std::to_string(stored)};
        return {SettingEntry{std::move(key), stored == 1}, {}};
    }
    if (stored < Limits::min() || stored > Limits::max()) {
        return {{}, std::to_string(stored) + ", beyond the 32-bit numbers the game keeps"};
    }
    return {SettingEntry{std::move(key), static_cast<std::int32_t>(stored)}, {}};
}

// The bounds and the storage are checked first; the game then says whether it stores it.
Row rowOf(const SqliteStatement& rows, const CarriedSettings::SettingCheck& check) {
    const std::string key = rows.columnText(0);
    if (rows.columnText(3) != "text") return {{}, "a key that is not text"};
    if (key.size() > CarriedSettings::kLongestKey) {
        return {{}, "a key longer than " + std::to_string(CarriedSettings::kLongestKey) + " bytes"};
    }
    const std::string typeName = rows.columnText(1);
    const std::optional<StoredType> stored = storedTypeNamed(typeName);
    if (!stored || rows.columnText(4) != stored->storageClass) {
        return {{},
                shown(typeName) + " kept as " + rows.columnText(4) +
                    ", which this game does not store"};
    }
    Row row;
    if (stored->type == SettingType::Bool || stored->type == SettingType::Int) {
        row = integerRow(key, stored->type, rows.columnInt(2));
    } else if (rows.columnBlob(2).size() > CarriedSettings::kLargestValue) {
        return {{},
                "a value longer than " + std::to_string(CarriedSettings::kLargestValue) + " bytes"};
    } else if (stored->type == SettingType::String) {
        row.entry = SettingEntry{key, rows.columnText(2)};
    } else {
        const auto bytes = rows.columnBlob(2);
        row.entry = SettingEntry{key, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    }
    if (row.entry) row.why = check(*row.entry);
    if (!row.why.empty()) row.entry.reset();
    return row;
}

// Refused from what the system says of it, before any of it is read.
bool checkTheFileItself(const fs::path& file, std::string& error) {
    std::error_code status;
    if (!fs::is_regular_file(file, status)) {
        error = file.string() + " is not a file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, status);
    if (status || size > CarriedSettings::kLargestFile) {
        error = file.string() + " is larger than a settings file can be (" +
                std::to_string(CarriedSettings::kLargestFile / (1024 * 1024)) + " MB)";
        return false;
    }
    if (DatabaseFiles(file).hasWaitingWal()) {
        error = file.string() + " has writes waiting in " + file.string() +
                "-wal: make the file to carry with --export";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<SettingEntry>> CarriedSettings::read(const fs::path& file,
                                                               const SettingCheck& check,
                                                               std::string& error) {
    if (!checkTheFileItself(file, error)) return std::nullopt;
    const auto connection = SqliteConnection::openImmutable(file, error);
    if (!connection) return std::nullopt;
    std::string why;
    if (checkIntegrity(connection->db(), why) != SQLITE_OK ||
        !hasOnlyTheSettingsTable(connection->db(), why)) {
        error = file.string() + " is not a sound settings file of this game: " + why;
        return std::nullopt;
    }
    int code = SQLITE_OK;
    auto rows = SqliteStatement::prepare(
        connection->db(), "SELECT key, type, value, typeof(key), typeof(value) FROM settings",
        code);
    std::vector<SettingEntry> entries;
    while (rows && (code = rows->step()) == SQLITE_ROW) {
        Row row = rowOf(*rows, check);
        if (!row.entry) {
            error = file.string() + " holds " + shown(rows->columnText(0)) + " (" +
                    shown(rows->columnText(1)) + "): " + row.why;
            return std::nullopt;
        }
        entries.push_back(std::move(*row.entry));
    }
    if (code != SQLITE_DONE) {
        error = file.string() + " cannot be read: " + sqlite3_errmsg(connection->db());
        return std::nullopt;
    }
    return entries;
}

}  // namespace platform
