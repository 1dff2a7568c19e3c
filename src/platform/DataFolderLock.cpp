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

// Never through a link (which could point out of the folder), never waiting on a FIFO.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// A descriptor closed when this goes, unless released.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
    int release() {
        const int kept = value;
        value = -1;
        return kept;
    }
};

// purrloft2.lock when it is a regular file of the folder; -1 otherwise (missing, or a folder, a
// FIFO or a link someone left there, which stays as it is).
int openLockFile(int folder, int access) {
    const int descriptor = ::openat(folder, DataFolderLock::kFileName, access | kOpenFlags, 0644);
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// The holder writes its process id into the file, so that a refused launch can name it.
std::string holderOf(int folder) {
    const Descriptor file{openLockFile(folder, O_RDONLY)};
    char text[32] = {};
    const ssize_t read = file.value < 0 ? 0 : ::pread(file.value, text, sizeof text - 1, 0);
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

DataFolderLock::Result unavailable(const std::filesystem::path& dataDir, const std::string& why) {
    return {DataFolderLock::Outcome::Unavailable, nullptr,
            "cannot lock " + dataDir.string() + " (" + why +
                "); a second game on this folder would not be stopped"};
}

DataFolderLock::Result heldElsewhere(const std::filesystem::path& dataDir, int folder) {
    return {DataFolderLock::Outcome::HeldElsewhere, nullptr,
            "the game is already running on the data folder " + dataDir.string() +
                holderOf(folder) + "; close it first, or give another folder with --data-dir"};
}

// The lock file as this holder uses it: made and written by a game, only opened otherwise.
// On media that cannot be written, one that is there is locked all the same.
int lockFileFor(int folder, DataFolderLock::Naming naming, bool& writable) {
    writable = naming == DataFolderLock::Naming::WritesItsId;
    const int descriptor = openLockFile(folder, writable ? O_RDWR | O_CREAT : O_RDONLY);
    if (descriptor >= 0 || !writable || (errno != EROFS && errno != EACCES)) return descriptor;
    writable = false;
    return openLockFile(folder, O_RDONLY);
}

}  // namespace

// Where the folder itself takes no lock (a network file system may not), the file's alone
// keeps a second game out, as it did for the earlier versions.
DataFolderLock::Result DataFolderLock::take(const std::filesystem::path& dataDir, Naming naming) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    Descriptor folder{::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.value < 0) return unavailable(dataDir, std::strerror(errno));
    const bool folderLocked = ::flock(folder.value, LOCK_EX | LOCK_NB) == 0;
    if (!folderLocked && errno == EWOULDBLOCK) return heldElsewhere(dataDir, folder.value);
    const int folderRefusal = errno;
    bool writable = false;
    Descriptor file{lockFileFor(folder.value, naming, writable)};
    const bool fileLocked = file.value >= 0 && ::flock(file.value, LOCK_EX | LOCK_NB) == 0;
    if (file.value >= 0 && !fileLocked && errno == EWOULDBLOCK) {
        return heldElsewhere(dataDir, folder.value);
    }
    if (!folderLocked && !fileLocked) return unavailable(dataDir, std::strerror(folderRefusal));
    if (fileLocked && writable) recordHolder(file.value);
    return {Outcome::Taken,
            std::unique_ptr<DataFolderLock>(new DataFolderLock(folder.release(), file.release())),
            ""};
}

DataFolderLock::~DataFolderLock() {
    if (file_ >= 0) ::close(file_);
    ::close(folder_);
}

}  // namespace platform
