#include "platform/Sound.h"

#include "platform/AudioBackend.h"
#include "platform/EventLog.h"
#include "platform/NullAudioBackend.h"

#include <algorithm>

namespace platform {
namespace {

float unitRange(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// audible_ is declared before backend_, so it is set while the pointer still tells whether a
// backend was given.
Sound::Sound(EventLog& events, std::unique_ptr<AudioBackend> backend)
    : events_(events),
      audible_(backend != nullptr),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

// Defined here because deleting the backend needs the complete AudioBackend.
Sound::~Sound() = default;

void Sound::playBackgroundMusic(std::string_view file, bool loop) {
    events_.recordMusicPlay(file, loop);
    musicFile_ = file;
    musicPlaying_ = true;
    backend_->playMusic(file, loop, audibleMusicVolume());
}

void Sound::stopBackgroundMusic() {
    events_.recordMusicStop();
    musicPlaying_ = false;
    backend_->stopMusic();
}

void Sound::setBackgroundMusicVolume(float volume) {
    musicVolume_ = unitRange(volume);
    backend_->setMusicVolume(audibleMusicVolume());
}

void Sound::playEffect(std::string_view file, float pitch, float pan, float gain) {
    const float volume = unitRange(gain) * effectsVolume_;
    events_.recordEffect(file, volume);
    if (!muted_) backend_->playEffect(file, pitch, std::clamp(pan, -1.0f, 1.0f), volume);
}

void Sound::setEffectsVolume(float volume) {
    effectsVolume_ = unitRange(volume);
}

void Sound::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    backend_->setMusicVolume(audibleMusicVolume());
    if (muteListener_) muteListener_(muted);
}

}  // namespace platform
