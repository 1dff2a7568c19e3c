#include "platform/desktop/DesktopPlayerFiles.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder holding this many copies of the same name is not the player's to fill further.
constexpr int kMostNumberedNames = 999;

std::string numbered(const std::string& name, int number) {
    if (number == 1) return name;
    const std::filesystem::path path(name);
    return path.stem().string() + "-" + std::to_string(number) + path.extension().string();
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

void DesktopPlayerFiles::offer(Kind kind, const std::string& name, std::string bytes, Done done) {
    const std::filesystem::path folder =
        kind == Kind::Photo ? folders_.pictures() : folders_.documents();
    const std::filesystem::path written = writeNew(folder, name, bytes);
    if (written.empty()) {
        done({Outcome::Failed, {}});
        return;
    }
    engine::log("files->kept " + written.string());
    done({Outcome::Kept, folders_.shown(written)});
}

// Made with O_EXCL, which takes only a name that is free and never follows a link left in
// its place; a file the disk did not take whole is removed again.
std::filesystem::path DesktopPlayerFiles::writeNew(const std::filesystem::path& folder,
                                                   const std::string& name,
                                                   const std::string& bytes) {
    for (int number = 1; number <= kMostNumberedNames; ++number) {
        const std::filesystem::path path = folder / numbered(name, number);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            engine::log("files->cannot make " + path.string() + ": " + std::strerror(errno));
            return {};
        }
        const bool whole = writeAll(fd, bytes);
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (whole && closed) return path;
        engine::log("files->cannot write " + path.string() + ": " + std::strerror(writeError));
        ::unlink(path.c_str());
        return {};
    }
    engine::log("files->" + folder.string() + " holds " + std::to_string(kMostNumberedNames) +
                " files named like " + name + " already");
    return {};
}

}  // namespace platform
