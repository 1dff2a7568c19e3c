#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One game at a time on a data folder: two would each act on what their screens read earlier
// and spoil the progress. The lock is the system's, on purrloft2.lock in the folder, so it goes
// with the process however that ends: a game that was killed never blocks the next one.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "purrloft2.lock";

    enum class Outcome {
        Taken,          // this game has the folder
        HeldElsewhere,  // another game has it; nothing was written
        Unavailable,    // the folder takes no lock file (read-only media, say): the game goes on
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataFolderLock> lock;  // set when taken
        std::string message;                   // why, when not taken
    };

    // Makes the folder when it is missing, then takes the lock without waiting.
    static Result take(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace platform
