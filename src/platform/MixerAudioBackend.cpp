/*
 * Plays music and sound effects through SDL_mixer, loading each sound at first use and keeping it
 * until the backend is destroyed. create() opens the audio device and returns null when that
 * fails. Playing goes through cachedSound(), which looks in the cache, then asks locate() for a
 * path, then loads. Music and effects have separate caches but share one set of missing names. The
 * destructor takes everything down in reverse order.
 */
#include "platform/MixerAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// At most this many effects sound at once. Music plays outside these channels and takes none of
// them.
constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step where the cast alone would cut off: with a maximum of
    // 128, a volume of 0.3 is 38.4 and gives 38, while 0.7 is 89.6 and gives 90. The clamp keeps
    // the result from 0 to the maximum.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

using MissingSounds = std::set<std::string, std::less<>>;

// The sound kept in the cache under `file`, loaded through `load` on first use from the path
// that `locate` finds; null when it is not in the tree or does not load (logged, and
// remembered as missing).
template <class Cache, class Locate, class Load>
typename Cache::mapped_type::pointer cachedSound(Cache& cache, MissingSounds& missing,
                                                 std::string_view file, Locate locate, Load load) {
    // The caches compare with std::less<>, so a string_view is looked up without building a
    // string.
    if (const auto found = cache.find(file); found != cache.end()) return found->second.get();
    const auto path = locate(file);
    // Nothing to log or remember here, since locate() has done both.
    if (!path) return nullptr;
    typename Cache::mapped_type sound(load(path->c_str()));
    if (!sound) {
        engine::log("sound->cannot load " + std::string(file) + ": " + Mix_GetError());
        // From now on locate() turns this name away, so the load is not tried again.
        missing.emplace(file);
        return nullptr;
    }
    // The cache keeps ownership. The returned pointer stays valid as other sounds are added, until
    // the cache is destroyed.
    return cache.emplace(std::string(file), std::move(sound)).first->second.get();
}

}  // namespace

// Sounds by asset path. Failed loads are remembered too (as null), so a missing sound is logged
// once and not looked for at every tap.
struct MixerAudioBackend::Loaded {
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>, std::less<>> music;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> effects;
    // Holds names that were not found as well as names that failed to load. As both caches use it,
    // a name that failed as music is not tried as an effect either.
    MissingSounds missing;
    bool pitchLogged = false;
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(Locator locator) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log(std::string("sound->no audio device (") + SDL_GetError() +
                    "); sounds are recorded, not played");
        return nullptr;
    }
    // Only logged: the device is still opened, and sounds in other formats can play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        engine::log(std::string("sound->MP3 support is missing: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        engine::log(std::string("sound->cannot open the audio device (") + Mix_GetError() +
                    "); sounds are recorded, not played");
        // Undoes the steps taken so far, so a failed create() leaves neither the mixer nor its
        // hold on the audio subsystem behind.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(locator)));
}

MixerAudioBackend::MixerAudioBackend(Locator locator)
    : locator_(std::move(locator)), loaded_(std::make_unique<Loaded>()) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // The sounds must be freed after playback is halted and before Mix_CloseAudio, because the
    // mixer has to be open when they are released. Left to the member's own destruction, this
    // would come too late.
    loaded_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> MixerAudioBackend::locate(std::string_view file) {
    if (loaded_->missing.contains(file)) {
        return std::nullopt;
    }
    // An empty locator is treated like one that finds nothing.
    auto path = locator_ ? locator_(file) : std::nullopt;
    if (!path) {
        engine::log("sound->missing " + std::string(file));
        loaded_->missing.emplace(file);
    }
    return path;
}

void MixerAudioBackend::playMusic(std::string_view file, bool loop, float volume) {
    Mix_Music* const music = cachedSound(
        loaded_->music, loaded_->missing, file,
        [this](std::string_view name) { return locate(name); },
        [](const char* path) { return Mix_LoadMUS(path); });
    if (!music) return;
    Mix_VolumeMusic(mixerVolume(volume));
    // SDL_mixer takes -1 as repeat without end and 1 as play once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        engine::log("sound->cannot play " + std::string(file) + ": " + Mix_GetError());
    }
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::playEffect(std::string_view file, float pitch, float pan, float volume) {
    // The pitch has no further effect: the sound plays at its recorded pitch, and this is logged
    // once for each backend.
    if (pitch != 1.0f && !loaded_->pitchLogged) {
        engine::log("sound->changing the pitch is not supported here; effects play as recorded");
        loaded_->pitchLogged = true;
    }
    Mix_Chunk* const chunk = cachedSound(
        loaded_->effects, loaded_->missing, file,
        [this](std::string_view name) { return locate(name); },
        [](const char* path) { return Mix_LoadWAV(path); });
    if (!chunk) return;
    // Volume and panning go on a free channel before it starts, so no sample plays unshaped.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        return;  // every channel is busy: this effect is dropped, as a phone's mixer would
    }
    // A channel keeps its volume from the effect before, so it is set anew each time.
    Mix_Volume(channel, mixerVolume(volume));
    // The side turned away from is made quieter while the other stays full: a pan of 0 gives 255
    // and 255, 0.5 gives 127 left and 255 right, -1 gives 255 left and 0 right. The pan must lie
    // between -1 and 1, or the value would be negative before the cast to Uint8.
    const auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    const auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    // The last argument counts repeats, so 0 plays the effect once.
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        engine::log("sound->cannot play " + std::string(file) + ": " + Mix_GetError());
    }
}

}  // namespace platform
