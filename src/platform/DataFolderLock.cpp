/*
 * Takes an exclusive, non-blocking flock on a file inside the data folder and reports the result
 * as taken, held elsewhere or unavailable. The steps depend on their order: make the folder, open
 * the file, check that it is a regular file, lock it, and only then write the process id. A taken
 * lock hands the open descriptor to the returned object, and the lock lasts as long as that object
 * does. On the other paths the descriptor is closed here.
 */
#include "platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// O_NOFOLLOW makes the open fail when the lock name is a symbolic link, and O_NONBLOCK keeps it
// from hanging on a FIFO, so the file type check in take() gets its turn.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// The holder writes its process id into the file, so that a refused launch can name it.
std::string holderOf(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    std::string pid = read > 0 ? std::string(text, static_cast<std::size_t>(read)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "" : " (process " + pid + ")";
}

// Only a refused launch needs it, to name this process: the lock holds without it.
void recordHolder(int descriptor) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptying the file first matters when the new id is shorter: "87" written over "12345" would
    // otherwise leave digits of the old one.
    if (::ftruncate(descriptor, 0) == 0) {
        const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
        static_cast<void>(written);
    }
}

DataFolderLock::Result unavailable(const std::filesystem::path& file, const std::string& why) {
    return {DataFolderLock::Outcome::Unavailable, nullptr,
            "cannot lock " + file.string() + " (" + why +
                "); a second game on this folder would not be stopped"};
}

}  // namespace

DataFolderLock::Result DataFolderLock::take(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / kFileName;
    bool writable = true;
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    // Saved at once because the second open overwrites errno; the message then gives the reason
    // the first one failed.
    const int refused = errno;
    if (descriptor < 0 && (refused == EROFS || refused == EACCES)) {
        // A lock is taken on a file open for reading as well, when there is one.
        writable = false;
        descriptor = ::open(file.c_str(), O_RDONLY | kOpenFlags);
    }
    if (descriptor < 0) return unavailable(file, std::strerror(refused));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return unavailable(file, "it is not a regular file");
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved before holderOf() and close(), which may change errno.
        const int reason = errno;
        Result result;
        if (reason == EWOULDBLOCK) {
            result = {Outcome::HeldElsewhere, nullptr,
                      "the game is already running on the data folder " + dataDir.string() +
                          holderOf(descriptor) +
                          "; close it first, or give another folder with --data-dir"};
        } else {
            result = unavailable(file, std::strerror(reason));
        }
        ::close(descriptor);
        return result;
    }
    // Written only once the lock is held, so a refused launch cannot overwrite the id of the game
    // that is running.
    if (writable) recordHolder(descriptor);
    return {Outcome::Taken, std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor)), ""};
}

DataFolderLock::~DataFolderLock() {
    ::close(descriptor_);
}

}  // namespace platform
