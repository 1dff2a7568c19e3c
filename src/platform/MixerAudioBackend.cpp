#include "platform/MixerAudioBackend.h"

#include "engine/base/Log.h"
#include "platform/MixerLibrary.h"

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
    decltype(&Mix_FreeMusic) free = nullptr;
    void operator()(Mix_Music* music) const { free(music); }
};
struct ChunkDeleter {
    decltype(&Mix_FreeChunk) free = nullptr;
    void operator()(Mix_Chunk* chunk) const { free(chunk); }
};

using MissingSounds = std::set<std::string, std::less<>>;

// The sound kept in the cache under `file`, loaded through `load` on first use from the path
// that `locate` finds and handed to `release` when the cache goes; null when it is not in the
// tree or does not load (logged, and remembered as missing).
template <class Cache, class Locate, class Load>
typename Cache::mapped_type::pointer cachedSound(
    Cache& cache, MissingSounds& missing, std::string_view file, Locate locate, Load load,
    typename Cache::mapped_type::deleter_type release) {
    if (const auto found = cache.find(file); found != cache.end()) return found->second.get();
    const auto path = locate(file);
    if (!path) return nullptr;
    typename Cache::mapped_type sound(load(path->c_str()), release);
    if (!sound) {
        engine::log("sound->cannot load " + std::string(file) + ": " + Mix_GetError());
        missing.emplace(file);
        return nullptr;
    }
    return cache.emplace(std::string(file), std::move(sound)).first->second.get();
}

// Opens the audio device through the library; false (logged) when there is none to open.
bool openDevice(const MixerLibrary& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log(std::string("sound->no audio device (") + SDL_GetError() +
                    "); sounds are recorded, not played");
        return false;
    }
    if ((mixer.init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        engine::log(std::string("sound->MP3 support is missing: ") + Mix_GetError());
    }
    if (mixer.openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        engine::log(std::string("sound->cannot open the audio device (") + Mix_GetError() +
                    "); sounds are recorded, not played");
        mixer.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.allocateChannels(kEffectChannels);
    return true;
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
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(locator)));
}

MixerAudioBackend::MixerAudioBackend(Locator locator)
    : locator_(std::move(locator)), loaded_(std::make_unique<Loaded>()) {}

MixerAudioBackend::~MixerAudioBackend() {
    if (!mixer_) return;
    mixer_->haltMusic();
    mixer_->haltChannel(-1);
    loaded_.reset();
    mixer_->closeAudio();
    mixer_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::open() {
    if (!openTried_) {
        openTried_ = true;
        const MixerLibrary* const mixer = MixerLibrary::get();
        if (mixer && openDevice(*mixer)) mixer_ = mixer;
    }
    return mixer_ != nullptr;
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
    if (!open()) return;
    Mix_Music* const music = cachedSound(
        loaded_->music, loaded_->missing, file,
        [this](std::string_view name) { return locate(name); },
        [this](const char* path) { return mixer_->loadMusic(path); },
        MusicDeleter{mixer_->freeMusic});
    if (!music) return;
    mixer_->volumeMusic(mixerVolume(volume));
    if (mixer_->playMusic(music, loop ? -1 : 1) != 0) {
        engine::log("sound->cannot play " + std::string(file) + ": " + Mix_GetError());
    }
}

// Before the first sound there is no music to stop or to make louder.
void MixerAudioBackend::stopMusic() {
    if (mixer_) mixer_->haltMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    if (mixer_) mixer_->volumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::playEffect(std::string_view file, float pitch, float pan, float volume) {
    if (!open()) return;
    if (pitch != 1.0f && !loaded_->pitchLogged) {
        engine::log("sound->changing the pitch is not supported here; effects play as recorded");
        loaded_->pitchLogged = true;
    }
    Mix_Chunk* const chunk = cachedSound(
        loaded_->effects, loaded_->missing, file,
        [this](std::string_view name) { return locate(name); },
        [this](const char* path) { return mixer_->loadChunk(SDL_RWFromFile(path, "rb"), 1); },
        ChunkDeleter{mixer_->freeChunk});
    if (!chunk) return;
    // Volume and panning go on a free channel before it starts, so no sample plays unshaped.
    const int channel = mixer_->groupAvailable(-1);
    if (channel < 0) {
        return;  // every channel is busy: this effect is dropped, as a phone's mixer would
    }
    mixer_->volume(channel, mixerVolume(volume));
    const auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    const auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    mixer_->setPanning(channel, left, right);
    if (mixer_->playChannel(channel, chunk, 0, -1) < 0) {
        engine::log("sound->cannot play " + std::string(file) + ": " + Mix_GetError());
    }
}

}  // namespace platform
