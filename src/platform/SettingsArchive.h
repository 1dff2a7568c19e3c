#pragma once

#include "platform/CarriedSettings.h"
#include "platform/ProgressReplacement.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The saved progress as one file a player can carry to another computer: written from a data
// folder, and put in place of a folder's progress after it is checked.
class SettingsArchive {
public:
    using SettingCheck = CarriedSettings::SettingCheck;

    // Writes a consistent copy of the folder's settings.db to target, also while a game plays
    // on the folder: one SQLite file holding the progress, and nothing beside it. Nothing is
    // written in the data folder, and target, when there is one, is replaced as a name, never
    // written through. False, with the reason in error, when there is no sound progress to
    // copy, or target is not a regular file, is one of the game's own files (anything already
    // in the data folder), or cannot be written; target is then as it was.
    static bool exportTo(const std::filesystem::path& dataDir, const std::filesystem::path& target,
                         std::string& error);

    // Checks that source is a sound settings file of this game (CarriedSettings), copies its
    // settings into a fresh file of the game's own making, and puts that in place of the
    // folder's progress (ProgressReplacement), holding the folder's lock meanwhile; what it
    // replaced is returned. Nothing, with the reason in error, when source is refused, a game
    // plays on the folder, or the file cannot be put in place; the folder is then as it was.
    static std::optional<ProgressReplacement::Replaced> importFrom(
        const std::filesystem::path& dataDir, const std::filesystem::path& source,
        const SettingCheck& check, std::string& error,
        const ProgressReplacement::StepHook& hook = {});
};

}  // namespace platform
