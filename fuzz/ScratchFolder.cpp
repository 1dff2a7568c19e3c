/*
 * Gives one process a scratch directory whose path joins a purpose and the process id, so parallel
 * fuzz processes don't share files; the constructor makes it, writes and clean-ups work inside it,
 * and the destructor deletes it.
 */
#include "ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz {

ScratchFolder::ScratchFolder(std::string_view purpose)
    : path_(std::filesystem::temp_directory_path() /
            ("purrloft2-fuzz-" + std::string(purpose) + "-" + std::to_string(getpid()))) {
    std::error_code error;
    // Must come before the creation: create_directories also returns false for a folder that
    // already exists, such as one left under a reused process id.
    std::filesystem::remove_all(path_, error);
    if (!std::filesystem::create_directories(path_, error)) {
        // Without its folder the target would test nothing: stop instead of reporting success.
        std::fprintf(stderr, "cannot create %s: %s\n", path_.c_str(), error.message().c_str());
        std::abort();
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void ScratchFolder::empty() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::filesystem::path ScratchFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / std::string(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One test covers a failed open too, since the stream's failed state persists through the
    // write.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
    return file;
}

}  // namespace fuzz
