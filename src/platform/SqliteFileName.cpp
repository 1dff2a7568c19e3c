/*
 * Chooses the name SQLite gets by comparing the resolved length of the path with the limit of the
 * default VFS. A path that fits is passed on as an absolute path, with no descriptor and no VFS
 * name. A longer one becomes a short name under an open folder descriptor, paired with a VFS that
 * is registered on first need. uri() builds on whichever was chosen, so its callers need not tell
 * the two apart.
 */
#include "platform/SqliteFileName.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderVfsName = "purrloft-folder";

sqlite3_vfs* systemVfs(sqlite3_vfs* folderVfs) {
    return static_cast<sqlite3_vfs*>(folderVfs->pAppData);
}

// SQLite's own VFS for everything but the names: files are opened by it, with it as their VFS,
// and a name is taken as it is given, the handle's link left unfollowed.
sqlite3_vfs* folderVfs() {
    // Static, as SQLite keeps the pointer it is given; the initializer registers the VFS once.
    static sqlite3_vfs* const registered = [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        // The copy keeps szOsFile, so the file memory SQLite allocates has the size the system's
        // xOpen expects.
        static sqlite3_vfs vfs = *system;
        vfs.zName = kFolderVfsName;
        vfs.pNext = nullptr;
        vfs.pAppData = system;
        vfs.xOpen = [](sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags,
                       int* outFlags) {
            // The system VFS gets itself as self, because pAppData in our copy no longer holds its
            // own data.
            return systemVfs(self)->xOpen(systemVfs(self), name, file, flags, outFlags);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            // The 1 is for the closing zero: with a size of 512, a name of 511 bytes fits and one
            // of 512 does not.
            if (std::strlen(name) + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
            std::strcpy(out, name);
            return SQLITE_OK;
        };
        // The 0 keeps it from becoming the default; only connections that name it use it.
        sqlite3_vfs_register(&vfs, 0);
        return &vfs;
    }();
    return registered;
}

// The full path SQLite itself would make of the file name, with links followed.
std::size_t resolvedLength(const fs::path& file) {
    std::error_code error;
    // The weak form accepts a file that does not exist yet.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(file), error);
    return (error ? fs::absolute(file) : resolved).string().size();
}

// Keeps characters such as ?, # and % in a path from being read as URI syntax; a space (0x20)
// becomes %20.
std::string percentEncoded(const std::string& text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xf];
        }
    }
    return encoded;
}

}  // namespace

std::unique_ptr<SqliteFileName> SqliteFileName::forFile(const fs::path& file, std::string& why) {
    const sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (resolvedLength(file) <= static_cast<std::size_t>(system->mxPathname)) {
        return std::unique_ptr<SqliteFileName>(
            new SqliteFileName(-1, fs::absolute(file).string(), nullptr));
    }
    const fs::path folder = fs::absolute(file).parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        why = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // With descriptor 7 and settings.db this gives /proc/self/fd/7/settings.db, however deep the
    // folder lies.
    std::string name =
        "/proc/self/fd/" + std::to_string(descriptor) + "/" + file.filename().string();
    return std::unique_ptr<SqliteFileName>(
        new SqliteFileName(descriptor, std::move(name), folderVfs()->zName));
}

SqliteFileName::~SqliteFileName() {
    if (folder_ >= 0) ::close(folder_);
}

std::string SqliteFileName::uri(std::string_view parameters) const {
    // The parameters go in as given, so they must be encoded already.
    std::string uri = "file:" + percentEncoded(name_) + "?" + std::string(parameters);
    if (vfs_) uri += std::string("&vfs=") + vfs_;
    return uri;
}

}  // namespace platform
