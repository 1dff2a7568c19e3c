#include "platform/MixerLibrary.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace platform {
namespace {

// The name Debian's SDL_mixer 2 package installs the library under.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> load() {
    // Never unloaded: sounds may play until the process ends.
    void* const handle = SDL_LoadObject(kLibraryName);
    if (!handle) {
        engine::log(std::string("sound->cannot load SDL_mixer (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    MixerLibrary library;
    bool complete = true;
#define PL_MIXER_FIND(name, function)                                                          \
    library.name = reinterpret_cast<decltype(&function)>(SDL_LoadFunction(handle, #function)); \
    complete = complete && library.name != nullptr;
    PL_MIXER_FUNCTIONS(PL_MIXER_FIND)
#undef PL_MIXER_FIND
    if (!complete) {
        engine::log(std::string("sound->SDL_mixer lacks a function (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    return library;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    static const std::optional<MixerLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace platform
