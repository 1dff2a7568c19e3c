#include "platform/SettingsStore.h"

#include "engine/base/Log.h"
#include "platform/ProgressReplacement.h"
#include "platform/SaveStatus.h"
#include "platform/SettingsDatabase.h"
#include "platform/SettingsJournal.h"

#include <sqlite3.h>

#include <cassert>
#include <limits>

namespace platform {
namespace {

// Searches with the same settingTypeName that storeRow writes with, so the two cannot drift apart.
// A type left out of this list would be stored but skipped on the next load.
std::optional<SettingType> typeFromName(std::string_view name) {
    for (const SettingType type :
         {SettingType::Bool, SettingType::Int, SettingType::String, SettingType::Data}) {
        if (name == settingTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

using Value = decltype(SettingEntry::value);

// Replaces the key's row with value, or removes it when there is none; SQLITE_DONE when that
// reached the disk.
int storeRow(SettingsDatabase& database, const std::string& key,
             const std::optional<Value>& value) {
    if (!value) {
        SqliteStatement& remove = database.removeKey();
        remove.bindText(1, key);
        // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as stored.
        const int code = remove.step();
        remove.reset();
        return code;
    }
    SqliteStatement& store = database.storeValue();
    store.bindText(1, key);
    // The variant's index is taken as the SettingType, so the alternatives of SettingEntry::value
    // must stay in the order of the enumerators.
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
    // The prepared statement serves the next write too, and SQLite wants it reset before it is
    // bound again.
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
    // For example 3000000000 reads as 2147483647, where wrapping would give -1294967296.
    const std::int32_t clamped = stored < 0 ? Limits::min() : Limits::max();
    engine::log("settings->" + std::string(key) + " holds " + std::to_string(stored) +
                ", beyond the 32-bit range; read as " + std::to_string(clamped));
    return clamped;
}

// Columns are key, type and value, in the order listAll selects them. An unknown type gives
// nothing, which load logs and skips.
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
            // Copied, as SQLite keeps a column's memory only until the statement steps on or is
            // reset.
            entry.value = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            break;
        }
    }
    return entry;
}

std::vector<SettingEntry> entriesOf(const std::map<std::string, Value, std::less<>>& values) {
    std::vector<SettingEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.push_back({.key = key, .value = value});
    return entries;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dataDir) {
    // An import cut short is completed before its file is read.
    ProgressReplacement::finishInterrupted(dataDir);
    const std::filesystem::path file = dataDir / kFileName;
    return std::unique_ptr<SettingsStore>(new SettingsStore(SettingsDatabase::open(file), file));
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsDatabase> database, std::filesystem::path file)
    : database_(std::move(database)), file_(std::move(file)) {
    assert(database_ && "the settings store needs a database");
    kept_ = savesToTheFile();
    load();
}

// What waits is given one last chance, as the game ends; there is nobody left to tell.
SettingsStore::~SettingsStore() {
    assert(batchDepth_ == 0 && "a settings batch must end before its store");
    saveWhatWaits();
}

bool SettingsStore::savesToTheFile() const {
    return database_->isWritable() && !database_->path().empty();
}

void SettingsStore::load() {
    SqliteStatement& list = database_->listAll();
    int code = SQLITE_OK;
    while ((code = list.step()) == SQLITE_ROW) {
        if (auto entry = entryFromRow(list)) {
            // Rows come ordered by key, so the end is the right hint and each insert avoids a
            // search.
            values_.emplace_hint(values_.end(), std::move(entry->key), std::move(entry->value));
        } else {
            engine::log("settings->skipping " + list.columnText(0) + " of unknown type " +
                        list.columnText(1));
        }
    }
    // Rows read before an error stay in memory. The message is taken before the reset below.
    if (code != SQLITE_DONE) {
        engine::log(std::string("settings->cannot read the settings: ") + database_->lastError());
    }
    list.reset();
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    if (!batch_.empty()) {
        if (const auto changed = batch_.find(key); changed != batch_.end()) {
            // A removal in the batch answers null here instead of falling through to values_,
            // which still holds the old value.
            return changed->second ? &*changed->second : nullptr;
        }
    }
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// Null also when the key holds a value of another type, which reads as the default.
template <typename T>
const T* SettingsStore::valueOf(std::string_view key) const {
    const Value* value = find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

bool SettingsStore::getBool(std::string_view key) const {
    const bool* value = valueOf<bool>(key);
    return value && *value;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    const std::int32_t* value = valueOf<std::int32_t>(key);
    return value ? *value : 0;
}

std::string SettingsStore::getString(std::string_view key) const {
    const std::string* value = valueOf<std::string>(key);
    return value ? *value : std::string();
}

std::optional<std::vector<std::uint8_t>> SettingsStore::getData(std::string_view key) const {
    const auto* value = valueOf<std::vector<std::uint8_t>>(key);
    // Stored data of zero length comes back as an empty vector, distinct from no data.
    return value ? std::optional(*value) : std::nullopt;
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

void SettingsStore::beginBatch() {
    ++batchDepth_;
}

void SettingsStore::endBatch() {
    assert(batchDepth_ > 0 && "a settings batch ends once");
    // Batches nest: with two open, the first end brings the depth to 1 and returns, and the second
    // writes the changes of both.
    if (--batchDepth_ > 0) return;
    // Taken out of batch_ before the write, so that reads go to values_ again; the clear is there
    // because a moved-from map has no guaranteed content.
    Changes changes = std::move(batch_);
    batch_.clear();
    apply(std::move(changes), true);
}

bool SettingsStore::write(std::string_view key, Change change) {
    if (batchDepth_ > 0) {
        // A later change to the same key replaces the earlier one, so the batch writes just the
        // last.
        batch_.insert_or_assign(std::string(key), std::move(change));
        return true;
    }
    Changes changes;
    changes.emplace(key, std::move(change));
    return apply(std::move(changes), false);
}

bool SettingsStore::apply(Changes changes, bool together) {
    dropUnchanged(changes);
    if (changes.empty()) return true;
    takeTheFileIfItCan();
    const bool refusedBefore = !waiting_.empty();
    if (refusedBefore) {
        for (const auto& [key, change] : changes) waiting_.insert_or_assign(key, change);
    }
    const Changes& written = refusedBefore ? waiting_ : changes;
    const bool stored = writeToDisk(written, together || refusedBefore);
    remember(changes);
    if (stored && refusedBefore) {
        savedAgain();
    } else if (!stored && !refusedBefore) {
        if (database_->isWritable()) {
            engine::log("settings->cannot save " + changes.begin()->first +
                        (changes.size() > 1 ? " and what goes with it" : "") + ": " + failure_ +
                        "; progress is kept in memory until the disk takes writes again");
        }
        waiting_ = std::move(changes);
    }
    updateKept();
    return stored;
}

// A store that opened on a file it could not write, or in memory with no file there yet, tries
// again; once the file takes writes, every setting that is not in it yet waits to be written
// there.
void SettingsStore::takeTheFileIfItCan() {
    if (savesToTheFile() || !database_->mayBecomeWritable()) return;
    std::unique_ptr<SettingsDatabase> writable = SettingsDatabase::openForWriting(file_);
    if (!writable) return;
    if (database_->path().empty()) {
        for (const auto& [key, value] : values_) waiting_.try_emplace(key, value);
    }
    database_ = std::move(writable);
    engine::log("settings->" + file_.string() + " takes writes now");
}

void SettingsStore::saveWhatWaits() {
    takeTheFileIfItCan();
    if (!waiting_.empty() && savesToTheFile() && writeToDisk(waiting_, true)) savedAgain();
}

void SettingsStore::retrySaving() {
    saveWhatWaits();
    updateKept();
}

void SettingsStore::timePassed(double seconds) {
    if (kept_) return;
    sinceRetry_ += seconds;
    if (sinceRetry_ < kRetrySeconds) return;
    sinceRetry_ = 0;
    retrySaving();
}

void SettingsStore::savedAgain() {
    waiting_.clear();
    engine::log("settings->the disk takes writes again; every write is saved");
}

void SettingsStore::dropUnchanged(Changes& changes) const {
    std::erase_if(changes, [this](const auto& change) {
        // A removal is kept even when memory has no such key.
        if (!change.second) return false;
        const auto held = values_.find(change.first);
        // Variants are equal only if their types match too, so replacing the int 1 with the bool
        // true is still written.
        return held != values_.end() && held->second == *change.second;
    });
}

void SettingsStore::journalPending(const Changes& changes, bool together) {
    if (!journal_) return;
    for (const auto& [key, change] : changes) {
        if (change) {
            journal_->pendingWrite({.key = key, .value = *change}, together);
        } else {
            journal_->pendingRemoval(key, together);
        }
    }
}

// Several changes go in one transaction: SQLite commits it whole, with one sync, or rolls it
// back.
bool SettingsStore::writeToDisk(const Changes& changes, bool together) {
    // Recorded before the disk is touched, so a kill during the write leaves pending lines without
    // an outcome.
    journalPending(changes, together);
    // SQLite commits a lone statement by itself. For several, BEGIN IMMEDIATE takes the write lock
    // first, so a locked file fails before any row changes.
    const bool transaction = changes.size() > 1;
    // A file that can only be read is not asked again for every write.
    const bool began = database_->isWritable() &&
                       (!transaction || database_->execute("BEGIN IMMEDIATE") == SQLITE_OK);
    bool stored = began;
    for (const auto& [key, change] : changes) {
        // After the first failure the remaining rows are skipped.
        stored = stored && storeRow(*database_, key, change) == SQLITE_DONE;
    }
    if (transaction) stored = stored && database_->execute("COMMIT") == SQLITE_OK;
    // Read before the ROLLBACK, which would replace the connection's message with its own.
    if (!stored) failure_ = database_->lastError();
    // SQLite may already have rolled back by itself, on a full disk for example; this call then
    // just returns an error, which is ignored.
    if (transaction && began && !stored) database_->execute("ROLLBACK");
    if (journal_) journal_->finished(stored);
    return stored;
}

void SettingsStore::remember(const Changes& changes) {
    for (const auto& [key, change] : changes) {
        if (change) {
            values_.insert_or_assign(key, *change);
        } else if (const auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
        }
    }
}

void SettingsStore::updateKept() {
    const bool kept = waiting_.empty() && savesToTheFile();
    if (kept == kept_) return;
    kept_ = kept;
    if (status_) status_->report(kSaveSource, kept_);
}

std::vector<SettingEntry> SettingsStore::entries() const {
    if (batch_.empty()) return entriesOf(values_);
    // Works on a copy, so values_ stays free of batch changes until they are applied.
    auto withBatch = values_;
    for (const auto& [key, change] : batch_) {
        if (change) {
            withBatch.insert_or_assign(key, *change);
        } else {
            withBatch.erase(key);
        }
    }
    return entriesOf(withBatch);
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
    // The pointer is kept, so status must outlive the store's last write. The report below gives
    // the present state, which updateKept would not repeat.
    status_ = &status;
    status.report(kSaveSource, kept_);
}

bool SettingsStore::keepJournal(const std::filesystem::path& file) {
    // Replaces any earlier journal, even when the open fails, and then nothing more is recorded.
    journal_ = SettingsJournal::open(file);
    return journal_ != nullptr;
}

}  // namespace platform
