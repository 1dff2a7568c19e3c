#pragma once

#include "platform/SettingEntry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The saved progress as one file a player can carry to another computer: written from a data
// folder, and put in place of a folder's progress after it is checked.
class SettingsArchive {
public:
    // Whether the game stores a key of that name and type.
    using KeyCheck = std::function<bool(std::string_view key, SettingType type)>;

    // Writes a consistent copy of the folder's settings.db to target (replacing a file there),
    // also while a game plays on the folder: one SQLite file holding the progress, and nothing
    // beside it. False, with the reason in error, when there is no sound progress to copy or
    // target cannot be written; target is then as it was.
    static bool exportTo(const std::filesystem::path& dataDir, const std::filesystem::path& target,
                         std::string& error);

    // Checks that source is a sound settings file of this game, every row a known key of its
    // type, and makes it the folder's progress. The progress it replaces is moved aside as
    // settings.db.replaced-<time> (with its -wal) and that name is returned. Nothing, with the
    // reason in error, when source is refused or cannot be put in place; the folder is then as
    // it was. No game may play on the folder meanwhile (see DataFolderLock).
    static std::optional<std::filesystem::path> importFrom(const std::filesystem::path& dataDir,
                                                           const std::filesystem::path& source,
                                                           const KeyCheck& isKnown,
                                                           std::string& error);
};

}  // namespace platform
