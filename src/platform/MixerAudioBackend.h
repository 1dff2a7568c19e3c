#pragma once

#include "platform/AudioBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

struct MixerLibrary;

// Plays through SDL_mixer. The library and the audio device are opened when the first sound is
// played, not before: a launch need not wait for them, and the home page plays none. Sounds are
// loaded on first use and kept; files are found with the locator (for the game, the asset
// tree's resolve).
class MixerAudioBackend : public AudioBackend {
public:
    using Locator = std::function<std::optional<std::filesystem::path>(std::string_view)>;

    static std::unique_ptr<MixerAudioBackend> create(Locator locator);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(std::string_view file, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(std::string_view file, float pitch, float pan, float volume) override;

    // Whether the device is open. Once it fails to open (logged once), sounds are only
    // recorded for the rest of the session.
    bool isOpen() const { return mixer_ != nullptr; }

private:
    struct Loaded;
    explicit MixerAudioBackend(Locator locator);

    // Opens the library and the device on the first call; whether they are open.
    bool open();

    // The full path of a sound, or nothing (logged once per file) when it is not in the tree.
    std::optional<std::filesystem::path> locate(std::string_view file);

    Locator locator_;
    std::unique_ptr<Loaded> loaded_;
    const MixerLibrary* mixer_ = nullptr;
    bool openTried_ = false;
};

}  // namespace platform
