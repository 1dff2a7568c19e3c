#include "platform/SettingsArchive.h"

#include "platform/DataFolderLock.h"
#include "platform/DatabaseFiles.h"
#include "platform/PrivateTempFolder.h"
#include "platform/SettingsBatch.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteChecks.h"
#include "platform/SqliteConnection.h"
#include "platform/SqliteStatement.h"
#include "platform/WholeFileWriter.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>
#include <variant>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// What the data folder holds is the game's (the progress, its side files and the copies put
// aside, the lock, the logs, the window's place): an export written over one would replace it
// under a game playing there. Nor may it make the progress or the lock where there is none: a
// -wal left behind would be played onto the one, a game would write over the other.
bool isTheGamesOwnFile(const fs::path& dataDir, const fs::path& target) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(target).parent_path(), error);
    if (error || folder != fs::weakly_canonical(fs::absolute(dataDir), error)) return false;
    const std::string name = target.filename().string();
    return fs::exists(fs::symlink_status(target, error)) ||
           name.starts_with(SettingsStore::kFileName) || name == DataFolderLock::kFileName;
}

// The export replaces a regular file, or makes a new one; anything else is refused, a link
// included, as its name could not be taken for the file it leads to.
bool targetCanBeWritten(const fs::path& dataDir, const fs::path& target, std::string& error) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = target.string() +
                (S_ISLNK(status.st_mode) ? " is a symbolic link" : " is not a regular file") +
                ": give the name of a file to write";
        return false;
    }
    if (isTheGamesOwnFile(dataDir, target)) {
        error =
            target.string() +
            (target.filename() == SettingsStore::kFileName
                 ? std::string(" is the saved progress itself")
                 : " is in the data folder " + dataDir.string() + ", whose files are the game's") +
            ": give another file";
        return false;
    }
    return true;
}

// Where no game plays on the folder (its lock could be had, and is held meanwhile) or none can
// write there, the progress is read from a copy of the file and its -wal, which is then one
// moment of it: read in place, SQLite would leave a -wal and a -shm behind, and could not read
// a -wal without a -shm on media that cannot be written. Where a game plays, it is read in
// place, among the game's own connections.
std::unique_ptr<SqliteConnection> openProgress(const fs::path& dataDir, const DatabaseFiles& files,
                                               const PrivateTempFolder& scratch,
                                               std::string& error) {
    const DataFolderLock::Result noGame =
        DataFolderLock::take(dataDir, DataFolderLock::Naming::Silent);
    if (noGame.outcome != DataFolderLock::Outcome::Taken && ::access(dataDir.c_str(), W_OK) == 0) {
        return SqliteConnection::openShared(files.file(), error);
    }
    const std::optional<fs::path> copy = files.copyInto(scratch.path());
    if (!copy) {
        error = "cannot copy " + files.file().string() + " to read it";
        return nullptr;
    }
    return SqliteConnection::openShared(*copy, error);
}

bool isSoundSettingsFile(sqlite3* db, const fs::path& file, std::string& error) {
    std::string why;
    if (checkIntegrity(db, why) != SQLITE_OK || !hasOnlyTheSettingsTable(db, why)) {
        error = file.string() + " is not a sound settings file of this game: " + why;
        return false;
    }
    return true;
}

// One consistent moment of the progress, whatever a running game writes meanwhile, as a
// compact file of its own that SQLite writes.
bool vacuumInto(sqlite3* db, const fs::path& copy, const fs::path& file, std::string& error) {
    int code = SQLITE_OK;
    auto vacuum = SqliteStatement::prepare(db, "VACUUM INTO ?1", code);
    if (vacuum) {
        const std::string copyName = copy.string();
        vacuum->bindText(1, copyName);
        code = vacuum->step();
    }
    if (code == SQLITE_DONE) return true;
    error = "cannot copy " + file.string() + ": " + sqlite3_errmsg(db);
    return false;
}

void store(SettingsStore& store, const SettingEntry& entry) {
    std::visit(
        [&store, &entry](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                store.setBool(entry.key, value);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                store.setInt(entry.key, value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                store.setString(entry.key, value);
            } else {
                store.setData(entry.key, value);
            }
        },
        entry.value);
}

// The settings written by the game's own store into a fresh file in folder, in one write.
// Closing the store copies its -wal into the file: the file alone then holds them all.
bool writeFreshFile(const fs::path& folder, const std::vector<SettingEntry>& entries,
                    std::string& error) {
    bool kept = false;
    {
        const auto fresh = SettingsStore::open(folder);
        {
            const SettingsBatch all(*fresh);
            for (const SettingEntry& entry : entries) store(*fresh, entry);
        }
        kept = fresh->writesKept();
    }
    if (kept && !DatabaseFiles(folder / SettingsStore::kFileName).hasWaitingWal()) return true;
    error = "cannot make the file to put in place in " + folder.string();
    return false;
}

// The folders an import into dataDir would make, deepest first, so that a refused import can
// take them away again.
std::vector<fs::path> missingFolders(const fs::path& dataDir) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path folder = fs::absolute(dataDir);
         !folder.empty() && !fs::exists(fs::symlink_status(folder, error));
         folder = folder.parent_path()) {
        missing.push_back(folder);
    }
    return missing;
}

void removeFolders(const std::vector<fs::path>& folders) {
    std::error_code ignored;
    for (const fs::path& folder : folders) fs::remove(folder, ignored);
}

}  // namespace

bool SettingsArchive::exportTo(const fs::path& dataDir, const fs::path& target,
                               std::string& error) {
    const DatabaseFiles files(dataDir / SettingsStore::kFileName);
    if (ProgressReplacement::interrupted(dataDir)) {
        error = "an import into " + dataDir.string() +
                " was cut short: start the game once to complete it, then export";
        return false;
    }
    std::error_code missing;
    if (!fs::is_regular_file(files.file(), missing)) {
        error = "there is no saved progress in " + dataDir.string();
        return false;
    }
    if (!targetCanBeWritten(dataDir, target, error)) return false;
    const PrivateTempFolder scratch;
    if (scratch.path().empty()) {
        error = "no temporary folder to make the copy in";
        return false;
    }
    const auto connection = openProgress(dataDir, files, scratch, error);
    if (!connection || !isSoundSettingsFile(connection->db(), files.file(), error)) return false;
    const fs::path copy = scratch.path() / "export.db";
    return vacuumInto(connection->db(), copy, files.file(), error) &&
           WholeFileWriter::copy(copy, target, error);
}

std::optional<ProgressReplacement::Replaced> SettingsArchive::importFrom(
    const fs::path& dataDir, const fs::path& source, const SettingCheck& check, std::string& error,
    const ProgressReplacement::StepHook& hook) {
    const std::optional<std::vector<SettingEntry>> entries =
        CarriedSettings::read(source, check, error);
    if (!entries) return std::nullopt;
    const PrivateTempFolder scratch;
    if (scratch.path().empty()) {
        error = "no temporary folder to make the file in";
        return std::nullopt;
    }
    if (!writeFreshFile(scratch.path(), *entries, error)) return std::nullopt;

    const std::vector<fs::path> made = missingFolders(dataDir);
    // The game reads its progress at each use: it must not be playing while that changes.
    const DataFolderLock::Result lock =
        DataFolderLock::take(dataDir, DataFolderLock::Naming::Silent);
    std::optional<ProgressReplacement::Replaced> replaced;
    if (lock.outcome == DataFolderLock::Outcome::HeldElsewhere) {
        error = lock.message;
    } else {
        replaced = ProgressReplacement::replace(dataDir, scratch.path() / SettingsStore::kFileName,
                                                error, hook);
    }
    if (!replaced) removeFolders(made);
    return replaced;
}

}  // namespace platform
