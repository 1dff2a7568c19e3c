#include "platform/desktop/UserFolders.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kHomeVariable = "$HOME";

bool isFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

}  // namespace

UserFolders::UserFolders() : UserFolders([](const char* name) { return std::getenv(name); }) {}

UserFolders::UserFolders(EnvironmentReader environment) : environment_(std::move(environment)) {}

std::filesystem::path UserFolders::documents() const {
    if (auto folder = named("XDG_DOCUMENTS_DIR")) return *folder;
    const std::filesystem::path usual = home() / "Documents";
    return isFolder(usual) ? usual : home();
}

std::filesystem::path UserFolders::pictures() const {
    if (auto folder = named("XDG_PICTURES_DIR")) return *folder;
    const std::filesystem::path usual = home() / "Pictures";
    std::error_code error;
    std::filesystem::create_directories(usual, error);
    if (isFolder(usual)) return usual;
    engine::log("files->cannot make " + usual.string() + " (" + error.message() +
                "); the home folder instead");
    return home();
}

std::string UserFolders::shown(const std::filesystem::path& path) const {
    const std::string home = this->home().string();
    const std::string full = path.string();
    if (home.size() > 1 && full.starts_with(home + "/")) return "~" + full.substr(home.size());
    return full;
}

std::optional<std::filesystem::path> UserFolders::fromUserDirsLine(
    std::string_view line, std::string_view name, const std::filesystem::path& home) {
    if (!line.starts_with(name)) return std::nullopt;
    line.remove_prefix(name.size());
    if (!line.starts_with("=\"") || !line.ends_with('"') || line.size() < 3) return std::nullopt;
    std::string_view value = line.substr(2, line.size() - 3);
    if (value.starts_with(kHomeVariable)) {
        value.remove_prefix(kHomeVariable.size());
        if (value.empty()) return home;
        if (!value.starts_with('/')) return std::nullopt;
        return home / std::filesystem::path(value.substr(1));
    }
    if (!value.starts_with('/')) return std::nullopt;
    return std::filesystem::path(value);
}

// The environment's value first, then the desktop's file; only a folder that exists is taken.
std::optional<std::filesystem::path> UserFolders::named(const char* name) const {
    std::optional<std::filesystem::path> folder;
    if (const char* value = environment_(name); value && *value) {
        folder = std::filesystem::path(value);
    } else {
        folder = fromUserDirsFile(name);
    }
    if (!folder) return std::nullopt;
    if (isFolder(*folder)) return folder;
    engine::log(std::string("files->") + name + " names " + folder->string() +
                ", which is no folder; the usual one instead");
    return std::nullopt;
}

std::optional<std::filesystem::path> UserFolders::fromUserDirsFile(const char* name) const {
    const char* config = environment_("XDG_CONFIG_HOME");
    const std::filesystem::path configHome =
        config && *config ? std::filesystem::path(config) : home() / ".config";
    std::ifstream file(configHome / "user-dirs.dirs");
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(file, line);) {
        // The last line for a name wins, as in a shell that reads the file.
        if (auto folder = fromUserDirsLine(line, name, home())) found = std::move(folder);
    }
    return found;
}

std::filesystem::path UserFolders::home() const {
    const char* home = environment_("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
}

}  // namespace platform
