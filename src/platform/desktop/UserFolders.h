#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The player's own folders on the desktop, named as the desktop names them: XDG_DOCUMENTS_DIR
// and XDG_PICTURES_DIR from the environment, else from the desktop's user-dirs.dirs (in
// XDG_CONFIG_HOME, else ~/.config), else the usual folder in the home folder.
class UserFolders {
public:
    using EnvironmentReader = std::function<const char*(const char*)>;

    // The process's environment.
    UserFolders();
    explicit UserFolders(EnvironmentReader environment);

    // The documents folder; the home folder when there is no ~/Documents.
    std::filesystem::path documents() const;
    // The pictures folder; ~/Pictures is made when it is missing, and the home folder is used
    // when it cannot be.
    std::filesystem::path pictures() const;

    // The path as the player reads it: a place in the home folder starts with "~/".
    std::string shown(const std::filesystem::path& path) const;

    // The folder a line of user-dirs.dirs gives `name`: XDG_PICTURES_DIR="$HOME/Pictures" or an
    // absolute path in quotes. Nothing for another name, a comment, or a path of another form,
    // which the desktop's own tools do not write either.
    static std::optional<std::filesystem::path> fromUserDirsLine(std::string_view line,
                                                                 std::string_view name,
                                                                 const std::filesystem::path& home);

private:
    std::optional<std::filesystem::path> named(const char* name) const;
    std::optional<std::filesystem::path> fromUserDirsFile(const char* name) const;
    std::filesystem::path home() const;

    EnvironmentReader environment_;
};

}  // namespace platform
