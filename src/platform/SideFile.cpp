#include "platform/SideFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<SideFile> SideFile::openForAppend(const std::filesystem::path& file,
                                                  std::string& why) {
    // Without O_NONBLOCK a FIFO with no reader would hold the game here for ever.
    const int descriptor = ::open(
        file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "it is not a regular file";
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<SideFile>(new SideFile(descriptor));
}

SideFile::~SideFile() {
    ::close(descriptor_);
}

// O_APPEND writes of a few hundred bytes to a local file are not split.
bool SideFile::append(std::string_view text, std::string& why) {
    const ssize_t written = ::write(descriptor_, text.data(), text.size());
    if (written == static_cast<ssize_t>(text.size())) return true;
    why = written < 0 ? std::strerror(errno) : "only part of it was written";
    return false;
}

bool SideFile::sync(std::string& why) {
    if (::fsync(descriptor_) == 0) return true;
    why = std::strerror(errno);
    return false;
}

}  // namespace platform
