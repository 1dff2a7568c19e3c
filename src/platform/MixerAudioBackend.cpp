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
constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

}  // namespace

// Sounds by asset path. Failed loads are remembered too (as null), so a missing sound is logged
// once and not looked for at every tap.
struct MixerAudioBackend::Loaded {
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>, std::less<>> music;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> effects;
    std::set<std::string, std::less<>> missing;
    bool pitchLogged = false;
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(Locator locator) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log(std::string("sound->no audio device (") + SDL_GetError() +
                    "); sounds are recorded, not played");
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        engine::log(std::string("sound->MP3 support is missing: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        engine::log(std::string("sound->cannot open the audio device (") + Mix_GetError() +
                    "); sounds are recorded, not played");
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
    loaded_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> MixerAudioBackend::locate(std::string_view file) {
    if (loaded_->missing.contains(file)) {
        return std::nullopt;
    }
    auto path = locator_ ? locator_(file) : std::nullopt;
    if (!path) {
        engine::log("sound->missing " + std::string(file));
        loaded_->missing.emplace(file);
    }
    return path;
}

void MixerAudioBackend::playMusic(std::string_view file, bool loop, float volume) {
    auto found = loaded_->music.find(file);
    if (found == loaded_->music.end()) {
        const auto path = locate(file);
        if (!path) {
            return;
        }
        std::unique_ptr<Mix_Music, MusicDeleter> music(Mix_LoadMUS(path->c_str()));
        if (!music) {
            engine::log("sound->cannot load " + std::string(file) + ": " + Mix_GetError());
            loaded_->missing.emplace(file);
            return;
        }
        found = loaded_->music.emplace(std::string(file), std::move(music)).first;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(found->second.get(), loop ? -1 : 1) != 0) {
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
    if (pitch != 1.0f && !loaded_->pitchLogged) {
        engine::log("sound->changing the pitch is not supported here; effects play as recorded");
        loaded_->pitchLogged = true;
    }
    auto found = loaded_->effects.find(file);
    if (found == loaded_->effects.end()) {
        const auto path = locate(file);
        if (!path) {
            return;
        }
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(path->c_str()));
        if (!chunk) {
            engine::log("sound->cannot load " + std::string(file) + ": " + Mix_GetError());
            loaded_->missing.emplace(file);
            return;
        }
        found = loaded_->effects.emplace(std::string(file), std::move(chunk)).first;
    }
    // Volume and panning go on a free channel before it starts, so no sample plays unshaped.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        return;  // every channel is busy: this effect is dropped, as a phone's mixer would
    }
    Mix_Volume(channel, mixerVolume(volume));
    const auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    const auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, found->second.get(), 0) < 0) {
        engine::log("sound->cannot play " + std::string(file) + ": " + Mix_GetError());
    }
}

}  // namespace platform
