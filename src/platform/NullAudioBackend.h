#pragma once

#include "platform/AudioBackend.h"

namespace platform {

// Makes no sound. Sound plays through it when the game runs headless or has no audio device,
// so that every call has a backend to go to.
class NullAudioBackend : public AudioBackend {
public:
    void playMusic(std::string_view, bool, float) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(std::string_view, float, float, float) override {}
};

}  // namespace platform
