#include "platform/AudioBackend.h"
#include "platform/EventLog.h"
#include "platform/MixerAudioBackend.h"
#include "platform/Sound.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// Remembers what reached the backend, as "call file value...".
class FakeBackend : public AudioBackend {
public:
    explicit FakeBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void playMusic(std::string_view file, bool loop, float volume) override {
        // std::to_string prints six decimals, so a product such as 0.4f * 0.5f compares as the
        // text 0.200000 whatever its last float bits are.
        calls_.push_back("music " + std::string(file) + (loop ? " loop " : " once ") +
                         std::to_string(volume));
    }
    void stopMusic() override { calls_.push_back("stop"); }
    void setMusicVolume(float volume) override {
        calls_.push_back("music volume " + std::to_string(volume));
    }
    void playEffect(std::string_view file, float pitch, float pan, float volume) override {
        calls_.push_back("effect " + std::string(file) + " " + std::to_string(pitch) + " " +
                         std::to_string(pan) + " " + std::to_string(volume));
    }

private:
    // Belongs to the test, since Sound takes ownership of the backend and the test could not ask
    // it afterwards. Declare the vector before the Sound so that it outlives the backend.
    std::vector<std::string>& calls_;
};

TEST(Sound, HeadlessCallsAreRecordedAndTracked) {
    EventLog events;
    Sound sound(events, nullptr);
    EXPECT_FALSE(sound.isAudible());

    // A stop with nothing playing is still recorded, as the first event below.
    sound.stopBackgroundMusic();
    sound.setBackgroundMusicVolume(1.0f);
    sound.playBackgroundMusic("catch/catchBGmusic.mp3", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.setEffectsVolume(0.4f);
    sound.playEffect("music/tap4.mp3");
    sound.setMuted(true);
    sound.playEffect("catch/catchWin.mp3", 1.0f, 0.0f, 1.0f);
    sound.stopBackgroundMusic();

    EXPECT_TRUE(sound.isMuted());
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    // Stopping clears the playing state but keeps the file name.
    EXPECT_EQ(sound.backgroundMusicFile(), "catch/catchBGmusic.mp3");
    EXPECT_FLOAT_EQ(sound.effectsVolume(), 0.4f);
    // Volume and mute changes leave no event, while the effect asked for when muted does.
    EXPECT_EQ(events.toJson(),
              R"([
{"kind":"music","action":"stop"},
{"kind":"music","action":"play","file":"catch/catchBGmusic.mp3","loop":true},
{"kind":"effect","file":"music/tap4.mp3"},
{"kind":"effect","file":"catch/catchWin.mp3"},
{"kind":"music","action":"stop"}
]
)");
}

TEST(Sound, BackendGetsVolumesScaledAndClamped) {
    EventLog events;
    std::vector<std::string> calls;
    Sound sound(events, std::make_unique<FakeBackend>(calls));
    EXPECT_TRUE(sound.isAudible());

    // Above the range: the backend gets 1.0, and the music started next uses that clamped value
    // too.
    sound.setBackgroundMusicVolume(1.5f);
    sound.playBackgroundMusic("a.mp3", false);
    sound.setEffectsVolume(0.4f);
    // Pan -2 is clamped to -1, and the effect's own volume is multiplied by the effects volume:
    // 0.5 * 0.4 = 0.2.
    sound.playEffect("b.mp3", 1.0f, -2.0f, 0.5f);
    // Clamped to 0. Unlike a muted effect, one at volume 0 still reaches the backend.
    sound.setEffectsVolume(-1.0f);
    sound.playEffect("c.mp3");
    sound.stopBackgroundMusic();

    const std::vector<std::string> expected = {
        "music volume 1.000000",
        "music a.mp3 once 1.000000",
        "effect b.mp3 1.000000 -1.000000 0.200000",
        "effect c.mp3 1.000000 0.000000 0.000000",
        "stop",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(events.events().size(), 4u) << "every play and stop is recorded, volumes are not";
}

TEST(Sound, MutedTheMusicPlaysOnUnheardAndEffectsAreNotPlayed) {
    EventLog events;
    std::vector<std::string> calls;
    Sound sound(events, std::make_unique<FakeBackend>(calls));
    sound.setBackgroundMusicVolume(0.8f);
    sound.playBackgroundMusic("tune.mp3", true);
    // Muting sends music volume 0 instead of a stop, and the tap that follows sends nothing.
    sound.setMuted(true);
    sound.playEffect("tap.mp3");
    // While muted, a new volume is remembered but the backend is sent 0 again; other.mp3 then
    // starts at 0 as well.
    sound.setBackgroundMusicVolume(1.0f);
    sound.playBackgroundMusic("other.mp3", true);
    // Already muted, so this adds no line; unmuting then sends the remembered 1.0.
    sound.setMuted(true);
    sound.setMuted(false);
    sound.playEffect("tap.mp3");

    const std::vector<std::string> expected = {
        "music volume 0.800000",
        "music tune.mp3 loop 0.800000",
        "music volume 0.000000",
        "music volume 0.000000",
        "music other.mp3 loop 0.000000",
        "music volume 1.000000",
        "effect tap.mp3 1.000000 0.000000 1.000000",
    };
    EXPECT_EQ(calls, expected) << "the music is never stopped, so it resumes where it is";
    EXPECT_FLOAT_EQ(sound.backgroundMusicVolume(), 1.0f);
    // The four are two music plays and two effects, the muted one included.
    EXPECT_EQ(events.events().size(), 4u) << "what the game asked for is recorded all the same";
}

TEST(Sound, EachEffectIsRecordedAtTheVolumeItPlaysAtAndLeavesTheNextAsItIs) {
    EventLog events;
    std::vector<std::string> calls;
    Sound sound(events, std::make_unique<FakeBackend>(calls));
    sound.playEffect("tap.mp3", 1.0f, 0.0f, 0.4f);
    sound.playEffect("win.mp3", 1.0f, 0.0f, 0.65f);
    sound.setEffectsVolume(0.5f);
    sound.playEffect("pop.mp3", 1.0f, 0.0f, 0.5f);
    sound.setMuted(true);
    sound.playEffect("tap.mp3", 1.0f, 0.0f, 0.4f);

    std::vector<float> recorded;
    for (const EventLog::Event& event : events.events()) recorded.push_back(event.volume);
    EXPECT_EQ(recorded, (std::vector<float>{0.4f, 0.65f, 0.25f, 0.2f}))
        << "muted, what it would play at";
    const std::vector<std::string> expected = {
        "effect tap.mp3 1.000000 0.000000 0.400000",
        "effect win.mp3 1.000000 0.000000 0.650000",
        "effect pop.mp3 1.000000 0.000000 0.250000",
        "music volume 0.000000",
    };
    EXPECT_EQ(calls, expected);
}

TEST(Sound, TheMuteListenerHearsEachChangeOnce) {
    EventLog events;
    Sound sound(events, nullptr);
    std::vector<bool> heard;
    sound.setMuteListener([&heard](bool muted) { heard.push_back(muted); });
    sound.setMuted(true);
    sound.setMuted(true);
    sound.setMuted(false);
    sound.setMuteListener({});
    sound.setMuted(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// A short 16-bit mono WAV of silence, which SDL_mixer reads as music and as an effect.
void writeSilentWav(const std::filesystem::path& path) {
    // A tenth of a second at 22050 samples a second.
    const std::uint32_t samples = 2205;
    const std::uint32_t dataSize = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes in memory order, which is the order WAV wants on a little-endian
    // machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 36 header bytes plus 4410 of
    // data gives 4446.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, 22050 samples a second, 22050 * 2 = 44100
    // bytes a second, 2 bytes a sample, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    out << std::string(dataSize, '\0');
}

TEST(MixerAudioBackend, PlaysFilesFromTheLocatorAndLogsAMissingOneOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    support::TemporaryFolder dir;
    writeSilentWav(dir.path() / "tap0.wav");
    const auto locator = [&dir](std::string_view file) -> std::optional<std::filesystem::path> {
        const auto path = dir.path() / file;
        if (!std::filesystem::exists(path)) {
            return std::nullopt;
        }
        return path;
    };
    auto backend = MixerAudioBackend::create(locator);
    // Nothing is opened before the first sound.
    backend->stopMusic();
    backend->setMusicVolume(0.5f);
    EXPECT_FALSE(backend->isOpen());
    ::testing::internal::CaptureStderr();
    backend->playMusic("tap0.wav", true, 1.0f);
    if (!backend->isOpen()) {
        ::testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no audio driver here, not even the dummy one";
    }
    backend->stopMusic();
    backend->playMusic("tap0.wav", false, 0.5f);
    for (int i = 0; i < 20; ++i) {  // more than there are channels
        backend->playEffect("tap0.wav", 1.0f, i % 2 == 0 ? -1.0f : 1.0f, 0.4f);
    }
    backend->playEffect("missing.mp3", 1.0f, 0.0f, 1.0f);
    backend->playEffect("missing.mp3", 1.0f, 0.0f, 1.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const auto first = log.find("sound->missing missing.mp3");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("sound->missing", first + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("tap0.wav"), std::string::npos) << log;
}

}  // namespace
}  // namespace platform
