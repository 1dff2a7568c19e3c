#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A settings file and the companions SQLite keeps beside it (-wal, -shm, -journal), handled as
// one set when it is put aside.
class DatabaseFiles {
public:
    explicit DatabaseFiles(std::filesystem::path file) : file_(std::move(file)) {}

    // The suffixes of the companions, "-wal" first.
    static constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
    // "20260101-120000": the moment in the names of files put aside.
    static std::string timeTag();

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
    // FILE.<tag>-<time>, with "-1", "-2", ... added when that name, or one of its companions'
    // names, is taken.
    std::filesystem::path asideName(std::string_view tag) const;
    // Whether anything (a dangling link included) has the name, or a companion's name of it.
    static bool setTaken(const std::filesystem::path& name);

    // Copies the file and its -wal, when it has one, into folder, under the file's name; the
    // copy, or nothing when they could not be copied. For reading the writes waiting in a -wal
    // where no -shm can be made beside it (read-only media), as SQLite reads a -wal only with
    // one, or without leaving a -wal and a -shm behind.
    std::optional<std::filesystem::path> copyInto(const std::filesystem::path& folder) const;

private:
    void moveCompanionsTo(const std::filesystem::path& target) const;

    std::filesystem::path file_;
};

}  // namespace platform
