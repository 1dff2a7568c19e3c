#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One game at a time on a data folder: two would each act on what their screens read earlier
// and spoil the progress. The lock is the system's, on the folder itself, so it goes with the
// process however that ends (a game that was killed never blocks the next one), and nothing
// found or left in the folder can take it away or keep the player out. The file
// purrloft2.lock in the folder is locked as well, when it is a regular file, as the game's
// earlier versions lock only it; the holder writes its process id there for a refused launch
// to name.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "purrloft2.lock";

    enum class Outcome {
        Taken,          // this process has the folder
        HeldElsewhere,  // another game has it; nothing was written
        Unavailable,    // neither the folder nor its lock file takes a lock: the game goes on
    };
    // Whether the holder writes its process id into purrloft2.lock (making it when missing). A
    // game does; a command that only holds the folder for a moment, and must change nothing
    // when it is refused, does not.
    enum class Naming { WritesItsId, Silent };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataFolderLock> lock;  // set when taken
        std::string message;                   // why, when not taken
    };

    // Makes the folder when it is missing, then takes the lock without waiting.
    static Result take(const std::filesystem::path& dataDir, Naming naming = Naming::WritesItsId);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    DataFolderLock(int folder, int file) : folder_(folder), file_(file) {}

    int folder_;
    int file_;  // purrloft2.lock, or -1 when it is not a regular file of the folder
};

}  // namespace platform
