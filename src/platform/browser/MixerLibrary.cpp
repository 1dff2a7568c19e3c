#include "platform/MixerLibrary.h"

namespace platform {

// The browser build links SDL_mixer in: there is nothing to load.
const MixerLibrary* MixerLibrary::get() {
    static const MixerLibrary library = [] {
        MixerLibrary linked;
#define PL_MIXER_LINKED(name, function) linked.name = &function;
        PL_MIXER_FUNCTIONS(PL_MIXER_LINKED)
#undef PL_MIXER_LINKED
        return linked;
    }();
    return &library;
}

}  // namespace platform
