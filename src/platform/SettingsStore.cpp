#include "platform/SettingsStore.h"

#include "engine/base/Log.h"
#include "platform/SettingsDatabase.h"
#include "platform/SettingsJournal.h"

#include <sqlite3.h>

#include <cassert>
#include <type_traits>
#include <variant>

namespace platform {
namespace {

std::optional<SettingType> typeFromName(std::string_view name) {
    for (const SettingType type :
         {SettingType::Bool, SettingType::Int, SettingType::String, SettingType::Data}) {
        if (name == settingTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// Runs the value query for a key of one type; readValue turns the row into the value. Nothing
// when the key is missing, holds another type, or the read fails.
template <typename ReadValue>
auto readRow(SettingsDatabase& database, std::string_view key, SettingType type,
             ReadValue readValue) -> std::optional<decltype(readValue(database.selectValue()))> {
    SqliteStatement& select = database.selectValue();
    select.bindText(1, key);
    select.bindText(2, settingTypeName(type));
    std::optional<decltype(readValue(select))> value;
    const int code = select.step();
    if (code == SQLITE_ROW) {
        value = readValue(select);
    } else if (code != SQLITE_DONE) {
        engine::log("settings->cannot read " + std::string(key) + ": " + database.lastError());
    }
    select.reset();
    return value;
}

// Replaces the key's row; bindValue binds parameter 3. False when the row did not reach the
// disk.
template <typename BindValue>
bool storeRow(SettingsDatabase& database, std::string_view key, SettingType type,
              BindValue bindValue) {
    SqliteStatement& store = database.storeValue();
    store.bindText(1, key);
    store.bindText(2, settingTypeName(type));
    bindValue(store);
    const int code = store.step();
    if (code != SQLITE_DONE) {
        engine::log("settings->cannot save " + std::string(key) + ": " + database.lastError());
    }
    store.reset();
    return code == SQLITE_DONE;
}

bool storeEntry(SettingsDatabase& database, const SettingEntry& entry) {
    return std::visit(
        [&](const auto& value) {
            return storeRow(database, entry.key, entry.type(), [&value](SqliteStatement& row) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    row.bindInt(3, value ? 1 : 0);
                } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                    row.bindInt(3, value);
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    row.bindText(3, value);
                } else {
                    row.bindBlob(3, value);
                }
            });
        },
        entry.value);
}

bool removeRow(SettingsDatabase& database, std::string_view key) {
    SqliteStatement& remove = database.removeKey();
    remove.bindText(1, key);
    const int code = remove.step();
    if (code != SQLITE_DONE) {
        engine::log("settings->cannot delete " + std::string(key) + ": " + database.lastError());
    }
    remove.reset();
    return code == SQLITE_DONE;
}

std::optional<SettingEntry> entryFromRow(const SqliteStatement& row) {
    const std::string typeName = row.columnText(1);
    const auto type = typeFromName(typeName);
    if (!type) {
        return std::nullopt;
    }
    SettingEntry entry{.key = row.columnText(0), .value = false};
    switch (*type) {
        case SettingType::Bool:
            entry.value = row.columnInt(2) != 0;
            break;
        case SettingType::Int:
            entry.value = static_cast<std::int32_t>(row.columnInt(2));
            break;
        case SettingType::String:
            entry.value = row.columnText(2);
            break;
        case SettingType::Data: {
            const auto bytes = row.columnBlob(2);
            entry.value = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            break;
        }
    }
    return entry;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dataDir) {
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(SettingsDatabase::open(dataDir / kFileName)));
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsDatabase> database)
    : database_(std::move(database)) {
    assert(database_ && "the settings store needs a database");
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::getBool(std::string_view key) const {
    return readRow(*database_, key, SettingType::Bool,
                   [](const SqliteStatement& row) { return row.columnInt(0) != 0; })
        .value_or(false);
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    return readRow(*database_, key, SettingType::Int,
                   [](const SqliteStatement& row) {
                       return static_cast<std::int32_t>(row.columnInt(0));
                   })
        .value_or(0);
}

std::string SettingsStore::getString(std::string_view key) const {
    return readRow(*database_, key, SettingType::String,
                   [](const SqliteStatement& row) { return row.columnText(0); })
        .value_or(std::string());
}

std::optional<std::vector<std::uint8_t>> SettingsStore::getData(std::string_view key) const {
    return readRow(*database_, key, SettingType::Data, [](const SqliteStatement& row) {
        const auto bytes = row.columnBlob(0);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    });
}

bool SettingsStore::setBool(std::string_view key, bool value) {
    if (journal_) journal_->pendingWrite({.key = std::string(key), .value = value});
    return journaled(storeRow(*database_, key, SettingType::Bool,
                              [value](SqliteStatement& row) { row.bindInt(3, value ? 1 : 0); }));
}

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
    if (journal_) journal_->pendingWrite({.key = std::string(key), .value = value});
    return journaled(storeRow(*database_, key, SettingType::Int,
                              [value](SqliteStatement& row) { row.bindInt(3, value); }));
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    if (journal_) journal_->pendingWrite({.key = std::string(key), .value = std::string(value)});
    return journaled(storeRow(*database_, key, SettingType::String,
                              [value](SqliteStatement& row) { row.bindText(3, value); }));
}

bool SettingsStore::setData(std::string_view key, std::span<const std::uint8_t> value) {
    if (journal_) {
        journal_->pendingWrite({.key = std::string(key),
                                .value = std::vector<std::uint8_t>(value.begin(), value.end())});
    }
    return journaled(storeRow(*database_, key, SettingType::Data,
                              [value](SqliteStatement& row) { row.bindBlob(3, value); }));
}

bool SettingsStore::remove(std::string_view key) {
    if (journal_) journal_->pendingRemoval(key);
    return journaled(removeRow(*database_, key));
}

// One transaction: SQLite commits it whole, with one sync, or rolls it back.
bool SettingsStore::storeTogether(std::span<const SettingEntry> values,
                                  std::span<const std::string_view> removals) {
    if (journal_) {
        for (const SettingEntry& value : values) journal_->pendingWrite(value, true);
        for (const std::string_view key : removals) journal_->pendingRemoval(key, true);
    }
    bool stored = database_->execute("BEGIN IMMEDIATE") == SQLITE_OK;
    for (const SettingEntry& value : values) stored = stored && storeEntry(*database_, value);
    for (const std::string_view key : removals) stored = stored && removeRow(*database_, key);
    stored = stored && database_->execute("COMMIT") == SQLITE_OK;
    if (!stored) {
        engine::log(std::string("settings->changes made together were not saved: ") +
                    database_->lastError());
        database_->execute("ROLLBACK");
    }
    return journaled(stored);
}

bool SettingsStore::journaled(bool stored) {
    if (journal_) journal_->finished(stored);
    return stored;
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::vector<SettingEntry> entries;
    SqliteStatement& list = database_->listAll();
    int code = SQLITE_OK;
    while ((code = list.step()) == SQLITE_ROW) {
        if (auto entry = entryFromRow(list)) {
            entries.push_back(std::move(*entry));
        } else {
            engine::log("settings->skipping " + list.columnText(0) + " of unknown type " +
                        list.columnText(1));
        }
    }
    if (code != SQLITE_DONE) {
        engine::log(std::string("settings->cannot list the settings: ") + database_->lastError());
    }
    list.reset();
    return entries;
}

const std::filesystem::path& SettingsStore::path() const {
    return database_->path();
}

bool SettingsStore::isWritable() const {
    return database_->isWritable();
}

bool SettingsStore::keepJournal(const std::filesystem::path& file) {
    journal_ = SettingsJournal::open(file);
    return journal_ != nullptr;
}

}  // namespace platform
