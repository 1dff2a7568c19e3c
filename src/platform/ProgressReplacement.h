#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Puts a settings file brought from elsewhere in place of a data folder's progress, so that
// no kill at any moment leaves the folder with neither the old progress nor the new one, nor
// a file beside side files that are not its own (SQLite would play a -wal left there onto
// it). Each step is on the disk before the next:
//   1. the new file is copied whole into the folder as settings.db.import-<tag>: from then on
//      the import is decided;
//   2. settings.db, when there is one, gets the name settings.db.replaced-<tag> too (a second
//      link to it, or a rename on a file system without links);
//   3. its -wal, -shm and -journal, also without it, are renamed to
//      settings.db.replaced-<tag>-wal, and so on;
//   4. settings.db.import-<tag> is renamed to settings.db.
// An import cut short after step 1 is finished by finishInterrupted, which the settings store
// runs before it opens the file. No game may play on the folder meanwhile (DataFolderLock).
class ProgressReplacement {
public:
    // What the replaced progress became.
    struct Replaced {
        std::filesystem::path file;                    // empty when there was no settings.db
        std::vector<std::filesystem::path> sideFiles;  // its -wal and such, moved with it
    };
    // For tests that kill the process between two steps: called after each, with its name
    // ("decided", "kept", "sideFilesMoved", "replaced").
    using StepHook = std::function<void(std::string_view step)>;

    // Makes fresh (a sound settings file, which is only read) the folder's progress. Nothing,
    // with the reason in error, when that could not be done: the folder then holds its own
    // progress as before, or, after a failure past step 1, finishInterrupted completes it.
    static std::optional<Replaced> replace(const std::filesystem::path& dataDir,
                                           const std::filesystem::path& fresh, std::string& error,
                                           const StepHook& hook = {});

    // Completes every import into the folder that was decided and cut short, with a log line
    // each. A settings.db.import-<tag> that is not a sound settings file is left as it is.
    static void finishInterrupted(const std::filesystem::path& dataDir);
    // Whether a decided import into the folder waits to be completed.
    static bool interrupted(const std::filesystem::path& dataDir);
};

}  // namespace platform
