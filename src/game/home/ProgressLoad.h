#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

// A progress file the player brought from another device: what it holds, told before it is
// loaded, and loading it in place of the progress played now, which is kept aside and can be
// had back once. The player's choices for this device (sound, language) stay as they are.
class ProgressLoad {
public:
    struct Summary {
        int coins = 0;
        int catsCaught = 0;
        std::string savedOn;  // "2027-01-03": the day the file was last written
    };

    // Nothing, with the reason (for the log) in why, when the file is not progress of this game.
    static std::optional<Summary> read(const std::filesystem::path& file, std::string& why);
    // False, with the reason in why, when it could not be loaded; the progress is as it was.
    static bool load(const std::filesystem::path& file, std::string& why);

    static bool canUndo();
    static bool undo(std::string& why);

    // The game from its first screen again, on the progress as it is now, a toast there saying
    // the text of toldKey.
    static void restartGame(std::string_view toldKey);
};

}  // namespace pl
