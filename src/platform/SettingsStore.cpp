#include "platform/SettingsStore.h"

#include "engine/base/Log.h"
#include "platform/SaveStatus.h"
#include "platform/SettingsDatabase.h"
#include "platform/SettingsJournal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <limits>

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

using Value = decltype(SettingEntry::value);

// Replaces the key's row with value, or removes it when there is none; SQLITE_DONE when that
// reached the disk.
int storeRow(SettingsDatabase& database, const std::string& key,
             const std::optional<Value>& value) {
    if (!value) {
        SqliteStatement& remove = database.removeKey();
        remove.bindText(1, key);
        const int code = remove.step();
        remove.reset();
        return code;
    }
    SqliteStatement& store = database.storeValue();
    store.bindText(1, key);
    store.bindText(2, settingTypeName(static_cast<SettingType>(value->index())));
    if (const auto* flag = std::get_if<bool>(&*value)) {
        store.bindInt(3, *flag ? 1 : 0);
    } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        store.bindInt(3, *number);
    } else if (const auto* text = std::get_if<std::string>(&*value)) {
        store.bindText(3, *text);
    } else {
        store.bindBlob(3, std::get<std::vector<std::uint8_t>>(*value));
    }
    const int code = store.step();
    store.reset();
    return code;
}

// The game's numbers are 32-bit. A stored number beyond that range (written by another program,
// or a damaged row) reads as the nearest one the game can hold rather than wrapping, so that a
// fortune never reads as a debt.
std::int32_t clampedInt(std::int64_t stored, std::string_view key) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (stored >= Limits::min() && stored <= Limits::max()) {
        return static_cast<std::int32_t>(stored);
    }
    const std::int32_t clamped = stored < 0 ? Limits::min() : Limits::max();
    engine::log("settings->" + std::string(key) + " holds " + std::to_string(stored) +
                ", beyond the 32-bit range; read as " + std::to_string(clamped));
    return clamped;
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
            entry.value = clampedInt(row.columnInt(2), entry.key);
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
    kept_ = database_->isWritable() && !database_->path().empty();
}

SettingsStore::~SettingsStore() = default;

const SettingsStore::Change* SettingsStore::waiting(std::string_view key) const {
    if (waiting_.empty()) return nullptr;
    const auto found = waiting_.find(key);
    return found == waiting_.end() ? nullptr : &found->second;
}

// What a read finds in memory: found says whether the key waits there at all; a waiting
// removal or a value of another type reads as the default, as on the disk.
template <typename T>
std::optional<T> SettingsStore::waitingValue(std::string_view key, bool& found) const {
    const Change* change = waiting(key);
    found = change != nullptr;
    if (!change || !*change) return std::nullopt;
    const T* value = std::get_if<T>(&**change);
    return value ? std::optional<T>(*value) : std::nullopt;
}

bool SettingsStore::getBool(std::string_view key) const {
    bool found = false;
    if (auto value = waitingValue<bool>(key, found); found) return value.value_or(false);
    return readRow(*database_, key, SettingType::Bool,
                   [](const SqliteStatement& row) { return row.columnInt(0) != 0; })
        .value_or(false);
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    bool found = false;
    if (auto value = waitingValue<std::int32_t>(key, found); found) return value.value_or(0);
    return readRow(*database_, key, SettingType::Int,
                   [key](const SqliteStatement& row) { return clampedInt(row.columnInt(0), key); })
        .value_or(0);
}

std::string SettingsStore::getString(std::string_view key) const {
    bool found = false;
    if (auto value = waitingValue<std::string>(key, found); found) {
        return value.value_or(std::string());
    }
    return readRow(*database_, key, SettingType::String,
                   [](const SqliteStatement& row) { return row.columnText(0); })
        .value_or(std::string());
}

std::optional<std::vector<std::uint8_t>> SettingsStore::getData(std::string_view key) const {
    bool found = false;
    if (auto value = waitingValue<std::vector<std::uint8_t>>(key, found); found) return value;
    return readRow(*database_, key, SettingType::Data, [](const SqliteStatement& row) {
        const auto bytes = row.columnBlob(0);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    });
}

bool SettingsStore::setBool(std::string_view key, bool value) {
    return write(key, Value(value));
}

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
    return write(key, Value(value));
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return write(key, Value(std::string(value)));
}

bool SettingsStore::setData(std::string_view key, std::span<const std::uint8_t> value) {
    return write(key, Value(std::vector<std::uint8_t>(value.begin(), value.end())));
}

bool SettingsStore::remove(std::string_view key) {
    return write(key, std::nullopt);
}

bool SettingsStore::storeTogether(std::span<const SettingEntry> values,
                                  std::span<const std::string_view> removals) {
    Changes changes;
    for (const SettingEntry& value : values) changes.emplace_back(value.key, value.value);
    for (const std::string_view key : removals) changes.emplace_back(key, std::nullopt);
    return apply(std::move(changes), true);
}

bool SettingsStore::write(std::string_view key, Change change) {
    Changes changes;
    changes.emplace_back(key, std::move(change));
    return apply(std::move(changes), false);
}

bool SettingsStore::apply(Changes changes, bool together) {
    if (together ? writeToDiskTogether(changes) : writeToDisk(changes.front())) {
        if (!waiting_.empty()) {
            for (const auto& change : changes) waiting_.erase(change.first);
            writeWaiting();
        }
        return true;
    }
    if (waiting_.empty() && database_->isWritable()) {
        engine::log("settings->cannot save " + changes.front().first +
                    (changes.size() > 1 ? " and what goes with it" : "") + ": " + failure_ +
                    "; progress is kept in memory until the disk takes writes again");
    }
    for (auto& [key, change] : changes) {
        waiting_.insert_or_assign(std::move(key), std::move(change));
    }
    updateKept();
    return false;
}

void SettingsStore::journalPending(const std::string& key, const Change& change, bool together) {
    if (!journal_) return;
    if (change) {
        journal_->pendingWrite({.key = key, .value = *change}, together);
    } else {
        journal_->pendingRemoval(key, together);
    }
}

bool SettingsStore::writeToDisk(const std::pair<std::string, Change>& change) {
    journalPending(change.first, change.second, false);
    // A file that can only be read is not asked again for every write.
    const bool stored =
        database_->isWritable() && storeRow(*database_, change.first, change.second) == SQLITE_DONE;
    if (!stored) failure_ = database_->lastError();
    if (journal_) journal_->finished(stored);
    return stored;
}

// One transaction: SQLite commits it whole, with one sync, or rolls it back.
bool SettingsStore::writeToDiskTogether(const Changes& changes) {
    for (const auto& [key, change] : changes) journalPending(key, change, true);
    const bool began =
        database_->isWritable() && database_->execute("BEGIN IMMEDIATE") == SQLITE_OK;
    bool stored = began;
    for (const auto& [key, change] : changes) {
        stored = stored && storeRow(*database_, key, change) == SQLITE_DONE;
    }
    stored = stored && database_->execute("COMMIT") == SQLITE_OK;
    if (!stored) failure_ = database_->lastError();
    if (began && !stored) database_->execute("ROLLBACK");
    if (journal_) journal_->finished(stored);
    return stored;
}

// All at once, so that changes that were made together reach the disk together.
void SettingsStore::writeWaiting() {
    const Changes changes(waiting_.begin(), waiting_.end());
    if (writeToDiskTogether(changes)) {
        waiting_.clear();
        engine::log("settings->the disk takes writes again; every write is saved");
    }
    updateKept();
}

void SettingsStore::updateKept() {
    const bool kept = waiting_.empty() && database_->isWritable() && !database_->path().empty();
    if (kept == kept_) return;
    kept_ = kept;
    if (status_) status_->report(kSaveSource, kept_);
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::vector<SettingEntry> entries;
    SqliteStatement& list = database_->listAll();
    int code = SQLITE_OK;
    while ((code = list.step()) == SQLITE_ROW) {
        const std::string key = list.columnText(0);
        if (waiting(key)) continue;
        if (auto entry = entryFromRow(list)) {
            entries.push_back(std::move(*entry));
        } else {
            engine::log("settings->skipping " + key + " of unknown type " + list.columnText(1));
        }
    }
    if (code != SQLITE_DONE) {
        engine::log(std::string("settings->cannot list the settings: ") + database_->lastError());
    }
    list.reset();
    if (waiting_.empty()) return entries;
    for (const auto& [key, change] : waiting_) {
        if (change) entries.push_back({.key = key, .value = *change});
    }
    std::sort(entries.begin(), entries.end(),
              [](const SettingEntry& a, const SettingEntry& b) { return a.key < b.key; });
    return entries;
}

const std::filesystem::path& SettingsStore::path() const {
    return database_->path();
}

bool SettingsStore::isWritable() const {
    return database_->isWritable();
}

bool SettingsStore::writesKept() const {
    return kept_;
}

void SettingsStore::reportSavingTo(SaveStatus& status) {
    status_ = &status;
    status.report(kSaveSource, kept_);
}

bool SettingsStore::keepJournal(const std::filesystem::path& file) {
    journal_ = SettingsJournal::open(file);
    return journal_ != nullptr;
}

}  // namespace platform
