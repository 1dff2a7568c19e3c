#include "host/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes,
                     std::string& error) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = "cannot write " + file.string() + ": " +
                    (written < 0 ? std::strerror(errno) : "nothing was taken");
            ::close(descriptor);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a write they could not keep only when the file is closed.
    if (::close(descriptor) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace host
