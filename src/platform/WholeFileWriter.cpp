#include "platform/WholeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int kTemporaryAttempts = 20;
constexpr std::size_t kChunkBytes = 64 * 1024;

// Closes the descriptor when it goes.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
    // 0, or the errno of a close that failed: data that did not reach the file.
    int close() {
        const int result = ::close(value) == 0 ? 0 : errno;
        value = -1;
        return result;
    }
};

// ".purrloft2-<random>.part" in folder, made by this call alone: O_EXCL fails on any name
// that is taken, a link included. Sets temporary to its name.
int createTemporary(const fs::path& folder, fs::path& temporary) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = folder / (".purrloft2-" + std::to_string(random()) + ".part");
        const int descriptor =
            ::open(temporary.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// errno of the first read or write that failed, or 0.
int copyBytes(int from, int to) {
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t step =
                ::write(to, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (step < 0 && errno != EINTR) return errno;
            if (step > 0) done += step;
        }
    }
}

// The bytes on the disk under the temporary's name: errno of the step that failed, or 0.
int fill(const fs::path& source, Descriptor& temporary) {
    Descriptor from{::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
    if (from.value < 0) return errno;
    if (const int failed = copyBytes(from.value, temporary.value); failed != 0) return failed;
    if (::fsync(temporary.value) != 0) return errno;
    return temporary.close();
}

}  // namespace

bool WholeFileWriter::copy(const fs::path& source, const fs::path& target, std::string& error) {
    const fs::path folder = fs::absolute(target).parent_path();
    fs::path temporary;
    Descriptor written{createTemporary(folder, temporary)};
    if (written.value < 0) {
        error = "cannot write in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    std::error_code renamed;
    if (const int failed = fill(source, written); failed != 0) {
        error = "cannot write " + target.string() + ": " + std::strerror(failed);
    } else {
        fs::rename(temporary, target, renamed);
        if (!renamed) {
            syncFolder(folder);
            return true;
        }
        error = "cannot write " + target.string() + ": " + renamed.message();
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

void WholeFileWriter::syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace platform
