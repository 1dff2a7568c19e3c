#pragma once

#include <SDL_mixer.h>

namespace platform {

// The functions of SDL_mixer that sound plays through, by the name they have here and in the
// library.
#define PL_MIXER_FUNCTIONS(X)                 \
    X(init, Mix_Init)                         \
    X(quit, Mix_Quit)                         \
    X(openAudio, Mix_OpenAudio)               \
    X(closeAudio, Mix_CloseAudio)             \
    X(allocateChannels, Mix_AllocateChannels) \
    X(loadMusic, Mix_LoadMUS)                 \
    X(freeMusic, Mix_FreeMusic)               \
    X(playMusic, Mix_PlayMusic)               \
    X(haltMusic, Mix_HaltMusic)               \
    X(volumeMusic, Mix_VolumeMusic)           \
    X(loadChunk, Mix_LoadWAV_RW)              \
    X(freeChunk, Mix_FreeChunk)               \
    X(groupAvailable, Mix_GroupAvailable)     \
    X(volume, Mix_Volume)                     \
    X(setPanning, Mix_SetPanning)             \
    X(playChannel, Mix_PlayChannelTimed)      \
    X(haltChannel, Mix_HaltChannel)

// SDL_mixer as a table of its functions. On the desktop the library is loaded only when the
// first sound is played: it brings a score of decoder and sound-server libraries along, and a
// launch that linked them would wait for all of them before its first frame. The browser links
// it in.
struct MixerLibrary {
#define PL_MIXER_POINTER(name, function) decltype(&function) name = nullptr;
    PL_MIXER_FUNCTIONS(PL_MIXER_POINTER)
#undef PL_MIXER_POINTER

    // The library, loaded on the first call and kept for the rest of the process; null, with
    // one log line, when it cannot be loaded or lacks one of the functions.
    static const MixerLibrary* get();
};

}  // namespace platform
