#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

// The user's data directory for the game ($XDG_DATA_HOME/Purrloft2, or
// ~/.local/share/Purrloft2, on Linux), made if missing. Nothing, with a log line, when the
// system gives no such place or it cannot be made.
std::optional<std::filesystem::path> defaultDataDir();
// The same place, not made: for commands that must leave the disk as it was when refused.
std::optional<std::filesystem::path> defaultDataDirPath();

// The asset tree the build puts beside the executable ("assets" in the executable's folder).
// Nothing, with a log line, when the executable's folder cannot be found.
std::optional<std::filesystem::path> defaultAssetsDir();

}  // namespace desktop
