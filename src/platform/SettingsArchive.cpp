/*
 * Carries saved progress between a data folder and a single file. Export checks the live database,
 * has SQLite write a compact copy into a private temporary folder, then writes those bytes to the
 * target. Import checks the source's integrity, table and rows before it touches the data folder,
 * writes the bytes beside the current settings, moves those aside and renames the new file into
 * their place. Both write through writeWhole, which gives a file its final name only once it is
 * complete.
 */
#include "platform/SettingsArchive.h"

#include "platform/DatabaseFiles.h"
#include "platform/PrivateTempFolder.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteChecks.h"
#include "platform/SqliteFileName.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Closes db in the destructor body, which runs before the members are destroyed, so name is still
// alive then. Closing a null handle does nothing.
struct Connection {
    std::unique_ptr<SqliteFileName> name;  // outlives db, which may use its folder handle
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

std::optional<std::string> contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened fails without reaching its end and gives nothing; an empty file
    // gives an empty string.
    if (!in.good() && !in.eof()) return std::nullopt;
    return bytes;
}

// The names in a folder on the disk, after a rename in it.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes bytes as FILE.part, on the disk (fsync), then renames it to file, so that a file
// that is there is always whole.
bool writeWhole(const fs::path& file, const std::string& bytes, std::string& error) {
    const fs::path part = file.string() + ".part";
    const int descriptor = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = descriptor >= 0;
    // write may take only part of the bytes: of 10, a first step of 6 leaves done at 6 and the
    // next asks for 4. A step interrupted by a signal is tried again, and one of 0 bytes counts as
    // a failure.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t step = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        written = step > 0 || (step < 0 && errno == EINTR);
        if (step > 0) done += static_cast<std::size_t>(step);
    }
    // The contents must be on the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    written = written && ::fsync(descriptor) == 0;
    if (descriptor >= 0 && ::close(descriptor) != 0) written = false;
    std::error_code renamed;
    if (written) fs::rename(part, file, renamed);
    if (!written || renamed) {
        error = "cannot write " + file.string() + ": " +
                (renamed ? renamed.message() : std::string(std::strerror(errno)));
        std::error_code ignored;
        fs::remove(part, ignored);
        return false;
    }
    // Made absolute first, since a bare name such as save.db has an empty parent path.
    syncFolder(fs::absolute(file).parent_path());
    return true;
}

// The progress of a data folder, read where it lies: a game may be playing on it, so the
// connection only reads, and its -wal is left to that game.
bool openPlayedFile(const fs::path& file, Connection& connection, std::string& error) {
    connection.name = SqliteFileName::forFile(file, error);
    if (!connection.name) return false;
    // Reading a file in WAL mode can need a -shm made beside it, so read-write comes first and
    // read-only is the fallback. Neither flag creates a missing database.
    for (const int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
        if (sqlite3_open_v2(connection.name->name(), &connection.db, flags,
                            connection.name->vfs()) == SQLITE_OK) {
            return true;
        }
        error = sqlite3_errmsg(connection.db);
        // A failed open usually still hands back a handle, which holds the message and must be
        // closed. Resetting it to null keeps the destructor from closing it again.
        sqlite3_close_v2(connection.db);
        connection.db = nullptr;
    }
    return false;
}

bool isSoundSettingsFile(sqlite3* db, const fs::path& file, std::string& error) {
    std::string why;
    if (checkIntegrity(db, why) != SQLITE_OK || !hasOnlyTheSettingsTable(db, why)) {
        error = file.string() + " is not a sound settings file of this game: " + why;
        return false;
    }
    return true;
}

// The storage class SQLite keeps each type of setting in.
const char* storageClassOf(std::string_view typeName) {
    if (typeName == "bool" || typeName == "int") return "integer";
    if (typeName == "string") return "text";
    if (typeName == "data") return "blob";
    return nullptr;
}

// Stops at the first row whose type name, storage class or key this game would not have written,
// and names that row in error.
bool rowsAreTheGames(sqlite3* db, const fs::path& file, const SettingsArchive::KeyCheck& isKnown,
                     std::string& error) {
    int code = SQLITE_OK;
    auto rows = SqliteStatement::prepare(db, "SELECT key, type, typeof(value) FROM settings", code);
    while (rows && (code = rows->step()) == SQLITE_ROW) {
        const std::string key = rows->columnText(0);
        const std::string type = rows->columnText(1);
        const char* storage = storageClassOf(type);
        // SQLite lets this column hold any storage class, so the type name alone proves nothing: a
        // row typed int whose value is the text 12 is refused.
        if (!storage || rows->columnText(2) != storage) {
            error = file.string() + " holds " + key + " as a " + type + " of storage class " +
                    rows->columnText(2) + ", which this game does not store";
            return false;
        }
        // Data needs no test of its own, as storageClassOf has already turned away names other
        // than the four.
        const SettingType settingType = type == "bool"     ? SettingType::Bool
                                        : type == "int"    ? SettingType::Int
                                        : type == "string" ? SettingType::String
                                                           : SettingType::Data;
        if (!isKnown(key, settingType)) {
            error = file.string() + " holds " + key + " (" + type +
                    "), which is not a setting of this game";
            return false;
        }
    }
    // A failed prepare or a read error also ends the loop; only SQLITE_DONE means that every row
    // was checked.
    if (code != SQLITE_DONE) {
        error = file.string() + " cannot be read: " + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

}  // namespace

bool SettingsArchive::exportTo(const fs::path& dataDir, const fs::path& target,
                               std::string& error) {
    const fs::path file = dataDir / SettingsStore::kFileName;
    std::error_code missing;
    if (!fs::is_regular_file(file, missing)) {
        error = "there is no saved progress in " + dataDir.string();
        return false;
    }
    // Written over, the progress a game plays on would be replaced under it.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(file), missing);
    // Links are resolved in both paths, so a target that reaches the saved progress through a
    // symbolic link is refused too.
    const fs::path written = fs::weakly_canonical(fs::absolute(target), missing);
    // SQLite's side files count as the progress too: settings.db-wal may hold writes not yet in
    // settings.db.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (written == fs::path(resolved.string() + suffix)) {
            error = target.string() + " is the saved progress itself: give another file";
            return false;
        }
    }
    Connection connection;
    if (!openPlayedFile(file, connection, error)) return false;
    if (!isSoundSettingsFile(connection.db, file, error)) {
        // Closing would copy what waits in the -wal into the file: not into a broken one.
        sqlite3_db_config(connection.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return false;
    }
    // One consistent moment of the progress, whatever a running game writes meanwhile, as a
    // compact file of its own: SQLite writes it, then it is moved into place whole.
    const PrivateTempFolder scratch;
    if (scratch.path().empty()) {
        error = "no temporary folder to make the copy in";
        return false;
    }
    const fs::path copy = scratch.path() / SettingsStore::kFileName;
    int code = SQLITE_OK;
    auto vacuum = SqliteStatement::prepare(connection.db, "VACUUM INTO ?1", code);
    if (vacuum) {
        const std::string copyName = copy.string();
        vacuum->bindText(1, copyName);
        code = vacuum->step();
    }
    if (code != SQLITE_DONE) {
        error = "cannot copy " + file.string() + ": " + sqlite3_errmsg(connection.db);
        return false;
    }
    const std::optional<std::string> bytes = contentsOf(copy);
    if (!bytes) {
        error = "cannot read the copy of " + file.string();
        return false;
    }
    return writeWhole(target, *bytes, error);
}

std::optional<fs::path> SettingsArchive::importFrom(const fs::path& dataDir, const fs::path& source,
                                                    const KeyCheck& isKnown, std::string& error) {
    std::error_code status;
    if (!fs::is_regular_file(source, status)) {
        error = source.string() + " is not a file";
        return std::nullopt;
    }
    // The immutable open below reads the file alone and would silently miss these writes.
    if (DatabaseFiles(source).hasWaitingWal()) {
        error = source.string() + " has writes waiting in " + source.string() +
                "-wal: make the file to carry with --export";
        return std::nullopt;
    }
    // Immutable: the file is only read, nothing is made beside it.
    Connection connection;
    connection.name = SqliteFileName::forFile(source, error);
    if (!connection.name) return std::nullopt;
    if (sqlite3_open_v2(connection.name->uri("immutable=1").c_str(), &connection.db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = "cannot open " + source.string() + ": " + sqlite3_errmsg(connection.db);
        return std::nullopt;
    }
    if (!isSoundSettingsFile(connection.db, source, error) ||
        !rowsAreTheGames(connection.db, source, isKnown, error)) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = contentsOf(source);
    if (!bytes) {
        error = "cannot read " + source.string();
        return std::nullopt;
    }

    fs::create_directories(dataDir, status);
    const DatabaseFiles current(dataDir / SettingsStore::kFileName);
    const fs::path incoming = dataDir / "settings.db.import";
    // Written in the same folder and before the old progress moves, so a full disk leaves that
    // progress in place and the later rename stays within one file system.
    if (!writeWhole(incoming, *bytes, error)) return std::nullopt;
    fs::path replaced;
    // symlink_status does not follow links, so even a dangling link under that name counts as
    // something to move aside.
    if (fs::exists(fs::symlink_status(current.file(), status))) {
        const std::optional<fs::path> aside = current.moveAside("replaced");
        if (!aside) {
            error = "cannot move the progress of " + dataDir.string() + " aside";
            fs::remove(incoming, status);
            return std::nullopt;
        }
        replaced = *aside;
    }
    // This overload clears status on success, so an error left from an earlier call is not
    // mistaken for a failed rename.
    fs::rename(incoming, current.file(), status);
    if (status) {
        error = "cannot put " + source.string() + " in place: " + status.message();
        std::error_code ignored;
        if (!replaced.empty()) fs::rename(replaced, current.file(), ignored);
        fs::remove(incoming, ignored);
        return std::nullopt;
    }
    syncFolder(fs::absolute(dataDir));
    // An empty path means success with nothing replaced; failure is nullopt.
    return replaced;
}

}  // namespace platform
