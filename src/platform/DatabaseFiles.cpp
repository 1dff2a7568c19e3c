#include "platform/DatabaseFiles.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// A -wal holds a 32-byte header, then its frames.
constexpr std::uintmax_t kWalHeaderBytes = 32;

// Appends to the full name instead of replacing the extension: "a.db" becomes "a.db-wal", the form
// SQLite looks for.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Whether anything, even a dangling link, has that name.
bool taken(const fs::path& name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}

}  // namespace

std::string DatabaseFiles::timeTag() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path DatabaseFiles::companion(std::string_view suffix) const {
    return withSuffix(file_, suffix);
}

bool DatabaseFiles::hasWaitingWal() const {
    std::error_code error;
    const fs::path wal = companion("-wal");
    // A -wal of exactly 32 bytes is a header without frames, so nothing waits in it.
    return fs::is_regular_file(wal, error) && fs::file_size(wal, error) > kWalHeaderBytes;
}

bool DatabaseFiles::setTaken(const fs::path& name) {
    return taken(name) ||
           std::any_of(kCompanions.begin(), kCompanions.end(),
                       [&name](const char* suffix) { return taken(withSuffix(name, suffix)); });
}

fs::path DatabaseFiles::asideName(std::string_view tag) const {
    const std::string base = file_.string() + "." + std::string(tag) + "-" + timeTag();
    fs::path target = base;
    for (int n = 1; setTaken(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

void DatabaseFiles::moveCompanionsTo(const fs::path& target) const {
    std::error_code error;
    for (const char* suffix : kCompanions) {
        const fs::path side = companion(suffix);
        if (taken(side)) {
            fs::rename(side, withSuffix(target, suffix), error);
            if (error) {
                engine::log("settings->could not move " + side.string() +
                            " aside: " + error.message());
            }
        }
    }
}

std::optional<fs::path> DatabaseFiles::moveAside(std::string_view tag) const {
    const fs::path target = asideName(tag);
    std::error_code error;
    fs::rename(file_, target, error);
    if (error) {
        engine::log("settings->could not move " + file_.string() + " aside: " + error.message());
        return std::nullopt;
    }
    moveCompanionsTo(target);
    return target;
}

std::optional<fs::path> DatabaseFiles::keepCompanionsAside(std::string_view tag) const {
    const fs::path target = asideName(tag);
    std::error_code error;
    // copy_file without options refuses to overwrite an existing target.
    fs::copy_file(file_, target, error);
    if (error) {
        engine::log("settings->could not copy " + file_.string() + " aside: " + error.message());
        return std::nullopt;
    }
    moveCompanionsTo(target);
    return target;
}

std::optional<fs::path> DatabaseFiles::copyInto(const fs::path& folder) const {
    if (folder.empty()) return std::nullopt;
    const fs::path copy = folder / file_.filename();
    std::error_code error;
    fs::copy_file(file_, copy, error);
    if (!error && taken(companion("-wal"))) {
        fs::copy_file(companion("-wal"), withSuffix(copy, "-wal"), error);
    }
    if (error) return std::nullopt;
    return copy;
}

}  // namespace platform
