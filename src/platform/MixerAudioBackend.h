#pragma once

#include "platform/AudioBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// Plays through SDL_mixer. Sounds are loaded on first use and kept; files are found with the
// locator (for the game, the asset tree's resolve).
class MixerAudioBackend : public AudioBackend {
public:
    using Locator = std::function<std::optional<std::filesystem::path>(std::string_view)>;

    // Null, with one log line, when there is no audio device.
    static std::unique_ptr<MixerAudioBackend> create(Locator locator);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(std::string_view file, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(std::string_view file, float pitch, float pan, float volume) override;

private:
    struct Loaded;
    explicit MixerAudioBackend(Locator locator);

    // The full path of a sound, or nothing (logged once per file) when it is not in the tree.
    std::optional<std::filesystem::path> locate(std::string_view file);

    Locator locator_;
    std::unique_ptr<Loaded> loaded_;
};

}  // namespace platform
