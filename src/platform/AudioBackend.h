#pragma once

#include <string_view>

namespace platform {

// What actually makes sound. Files are paths of the asset tree ("catch/catchWin.mp3"); volumes
// are 0 to 1; pan is -1 (left) to 1 (right). A file that cannot be played is logged and
// skipped.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(std::string_view file, bool loop, float volume) = 0;
    // Stops the music but keeps it loaded, so that playing it again starts at once.
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(std::string_view file, float pitch, float pan, float volume) = 0;
};

}  // namespace platform
