#include "desktop/DesktopPaths.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace desktop {
namespace {

constexpr const char* kAppFolder = "Purrloft2";

using SdlText = std::unique_ptr<char, void (*)(void*)>;

// An environment variable that is set to something.
std::optional<std::string_view> given(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return value;
}

}  // namespace

// The XDG base directories, as SDL's preference path reads them.
std::optional<std::filesystem::path> defaultDataDirPath() {
    if (const auto data = given("XDG_DATA_HOME")) return std::filesystem::path(*data) / kAppFolder;
    if (const auto home = given("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    }
    engine::log("desktop->no user data directory: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
}

// Each missing folder of the path made for this user alone, as SDL makes its preference path.
std::optional<std::filesystem::path> defaultDataDir() {
    std::optional<std::filesystem::path> path = defaultDataDirPath();
    if (!path) return std::nullopt;
    std::filesystem::path made;
    for (const auto& part : *path) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            engine::log("desktop->cannot make the user data directory " + made.string() + ": " +
                        std::strerror(errno));
            return std::nullopt;
        }
    }
    return path;
}

std::optional<std::filesystem::path> defaultAssetsDir() {
    const SdlText base{SDL_GetBasePath(), SDL_free};
    if (!base) {
        engine::log(std::string("desktop->no folder for the executable: ") + SDL_GetError());
        return std::nullopt;
    }
    return std::filesystem::path(base.get()) / "assets";
}

}  // namespace desktop
