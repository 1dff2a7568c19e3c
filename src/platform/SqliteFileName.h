#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The name SQLite is given for a settings file. SQLite takes file names of at most 512 bytes,
// after following the links in them, while a data folder may lie deeper than that. A longer
// path is opened through a handle to its folder, as /proc/self/fd/N/settings.db, with a VFS of
// our own that keeps that name as it is instead of following the link; its -wal and -shm
// companions are then found through the same handle. The handle stays open as long as this
// object, which must outlive the connection that uses the name.
class SqliteFileName {
public:
    // Null, with the reason in why, when the folder of a long path cannot be opened.
    static std::unique_ptr<SqliteFileName> forFile(const std::filesystem::path& file,
                                                   std::string& why);
    ~SqliteFileName();
    SqliteFileName(const SqliteFileName&) = delete;
    SqliteFileName& operator=(const SqliteFileName&) = delete;

    // For sqlite3_open_v2.
    const char* name() const { return name_.c_str(); }
    // The VFS to open it with: null for SQLite's own.
    const char* vfs() const { return vfs_; }
    // The same file as an URI with these query parameters ("immutable=1"), for
    // SQLITE_OPEN_URI.
    std::string uri(std::string_view parameters) const;
    // Whether the name goes through a handle to the folder.
    bool throughFolder() const { return folder_ >= 0; }

private:
    SqliteFileName(int folder, std::string name, const char* vfs)
        : folder_(folder), name_(std::move(name)), vfs_(vfs) {}

    int folder_;
    std::string name_;
    const char* vfs_;
};

}  // namespace platform
