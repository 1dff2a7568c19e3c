#include "desktop/DesktopPaths.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <memory>

namespace desktop {
namespace {

constexpr const char* kAppFolder = "Purrloft2";

using SdlText = std::unique_ptr<char, void (*)(void*)>;

}  // namespace

std::optional<std::filesystem::path> defaultDataDir() {
    // With no organisation SDL uses the application's folder directly under the user's data
    // directory, and makes it.
    const SdlText path{SDL_GetPrefPath("", kAppFolder), SDL_free};
    if (!path) {
        engine::log(std::string("desktop->no user data directory: ") + SDL_GetError());
        return std::nullopt;
    }
    // SDL ends the path with a separator.
    return std::filesystem::path(path.get()).parent_path();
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
