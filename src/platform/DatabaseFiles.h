#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// A settings file and the companions SQLite keeps beside it (-wal, -shm, -journal), handled as
// one set when it is put aside.
class DatabaseFiles {
public:
    explicit DatabaseFiles(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    // The file with a companion's suffix ("-wal").
    std::filesystem::path companion(std::string_view suffix) const;
    // Whether writes are waiting in a -wal that was left behind: a run that did not end
    // cleanly, or a -wal that came from elsewhere.
    bool hasWaitingWal() const;

    // Renames the file and its companions to FILE.<tag>-<time>, FILE.<tag>-<time>-wal, ...
    // under a name not taken yet. The new name of the file, or nothing (with a log line) when
    // it could not be moved.
    std::optional<std::filesystem::path> moveAside(std::string_view tag) const;
    // Keeps the set as it is now under such a name while the file itself stays: the file is
    // copied, its companions are moved. Nothing (with a log line) when the copy failed.
    std::optional<std::filesystem::path> keepCompanionsAside(std::string_view tag) const;

private:
    std::filesystem::path asideName(std::string_view tag) const;
    void moveCompanionsTo(const std::filesystem::path& target) const;

    std::filesystem::path file_;
};

}  // namespace platform
