#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioBackend;
class EventLog;

// Background music and sound effects. Every call is recorded in the event log and played
// through the audio backend. Without one (headless, or no audio device) the calls go to a
// backend that makes no sound, and the state below still follows them.
class Sound {
public:
    Sound(EventLog& events, std::unique_ptr<AudioBackend> backend);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Replaces whatever music was playing.
    void playBackgroundMusic(std::string_view file, bool loop);
    // Stops without releasing the music.
    void stopBackgroundMusic();
    // 0 to 1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    // Between a play and a stop (music played once that has run out still counts).
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    // The last music played, also after it was stopped.
    const std::string& backgroundMusicFile() const { return musicFile_; }

    // Plays once. Pitch 1 is the recorded pitch; pan -1 to 1; gain 0 to 1, scaled by the
    // effects volume. Each effect's gain is its own: it does not change how loud the next one
    // plays.
    void playEffect(std::string_view file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // 0 to 1; values outside are clamped. Scales every effect played from now on, whatever its
    // own gain.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // False when sounds are only recorded (headless). An audio device that cannot be opened when
    // the first sound plays is the backend's to log; sounds are then only recorded too.
    bool isAudible() const { return audible_; }

    // All sound off, or on again. Muted, the music goes on playing unheard, so that it is heard
    // again from where it would be by then; effects are not played. Calls are recorded either
    // way, and the volumes above keep what the game asked for.
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }
    // Called after each change of isMuted(), so that the game can tell the player. One listener
    // at a time; an empty one removes it.
    using MuteListener = std::function<void(bool muted)>;
    void setMuteListener(MuteListener listener) { muteListener_ = std::move(listener); }

private:
    float audibleMusicVolume() const { return muted_ ? 0.0f : musicVolume_; }

    EventLog& events_;
    const bool audible_;
    std::unique_ptr<AudioBackend> backend_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool muted_ = false;
    MuteListener muteListener_;
};

}  // namespace platform
