// How loud the end of a catch is against the tapping before it, measured on the mix the player
// hears: a real catch is played through the game, every sound it plays is laid on a timeline at
// the volume the game gave it, and the built sound files are mixed along it as the mixer mixes
// them (each sample times its volume, summed, clipped at full scale).
#include "engine/scene/Director.h"
#include "game/catch/CatchFixture.h"
#include "game/catch/PLCatchScene.h"
#include "platform/EventLog.h"
#include "platform/Services.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pl {
namespace {

constexpr int kRate = 44100;
constexpr double kFrameSeconds = 1.0 / 60;

// Mono samples at kRate, as sox decodes the file; empty when it cannot. sox keeps the silence
// that MP3 framing puts before a sound (some 50 ms, alike for every file), which moves the whole
// mix a little later and changes no level.
std::vector<float> decoded(const std::filesystem::path& file) {
    const std::string command = "sox -q '" + file.string() +
                                "' -t raw -e floating-point -b 32 -c 1 -r " +
                                std::to_string(kRate) + " - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<float> samples;
    if (!pipe) return samples;
    float block[4096];
    std::size_t read = 0;
    while ((read = std::fread(block, sizeof(float), std::size(block), pipe.get())) > 0) {
        samples.insert(samples.end(), block, block + read);
    }
    return samples;
}

struct Played {
    double at = 0;  // seconds of frame time
    std::string file;
    float volume = 0;
    bool loop = false;  // music, until the timeline ends
};

// The sounds of a session, each at the frame time it was played.
class Timeline {
public:
    explicit Timeline(support::GameFixture& game) : game_(game) {}

    // Stamps what was played since the last call with the present frame time.
    void catchUp() {
        const auto& events = game_.services().events().events();
        const double now = static_cast<double>(game_.director().frameCount()) * kFrameSeconds;
        for (; seen_ < events.size(); ++seen_) {
            const platform::EventLog::Event& event = events[seen_];
            if (event.kind == platform::EventLog::Kind::Effect) {
                played_.push_back({now, event.file, event.volume, false});
            } else if (event.kind == platform::EventLog::Kind::MusicPlay) {
                played_.push_back({now, event.file,
                                   game_.services().sound().backgroundMusicVolume(), event.loop});
            }
        }
    }

    const std::vector<Played>& played() const { return played_; }

private:
    support::GameFixture& game_;
    std::size_t seen_ = 0;
    std::vector<Played> played_;
};

// The timeline mixed into `seconds` of mono output.
std::vector<float> mixed(const std::vector<Played>& played, double seconds) {
    std::map<std::string, std::vector<float>> files;
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
    for (const Played& sound : played) {
        auto [known, fresh] = files.try_emplace(sound.file);
        if (fresh) {
            known->second = decoded(support::HeadlessEngine::defaultAssetRoot() / sound.file);
            EXPECT_FALSE(known->second.empty()) << "sox could not decode " << sound.file;
        }
        const std::vector<float>& samples = known->second;
        if (samples.empty()) continue;
        const auto start = static_cast<std::size_t>(sound.at * kRate);
        for (std::size_t i = start; i < out.size(); ++i) {
            const std::size_t offset = i - start;
            if (offset >= samples.size() && !sound.loop) break;
            out[i] += samples[offset % samples.size()] * sound.volume;
        }
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

double rmsDb(const std::vector<float>& out, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto last = std::min(out.size(), static_cast<std::size_t>(to * kRate));
    double power = 0;
    for (std::size_t i = first; i < last; ++i) power += double(out[i]) * out[i];
    return 10 * std::log10(std::max(power / double(std::max<std::size_t>(1, last - first)), 1e-18));
}

struct TappingCase {
    const char* name;
    int framesPerTap;  // one frame of it is the tap's own
};

void PrintTo(const TappingCase& c, std::ostream* out) {
    *out << c.name;
}

class CatchLoudnessTest : public CatchFixture, public ::testing::WithParamInterface<TappingCase> {};

// The win jingle is at least as loud as the last two seconds of tapping before it, however
// fast the player taps: the tones' own gain does not turn it down.
TEST_P(CatchLoudnessTest, TheWinJingleIsAtLeastAsLoudAsTheTappingBeforeIt) {
    boot();
    playedBefore();
    PLCatchScene& scene = openCatch(1);
    Timeline timeline(game());
    timeline.catchUp();
    // Enough hits for any cat of level 1 first, then taps all over the screen to the end; the
    // top row, where the close button is, is left alone.
    for (int i = 0; i < 40; ++i) {
        tap(cellCentre(i % 4, i % 6));
        timeline.catchUp();
    }
    game().advance(25);
    for (int i = 0; scene.state() == PLCatchScene::kPlaying; ++i) {
        tap(cellCentre(i % 4, (i * 5) % 6));
        timeline.catchUp();
        for (int frame = 1;
             frame < GetParam().framesPerTap && scene.state() == PLCatchScene::kPlaying; ++frame) {
            game().step();
            timeline.catchUp();
        }
    }
    ASSERT_EQ(scene.state(), PLCatchScene::kWon);
    game().advance(1.5);
    timeline.catchUp();

    const auto jingle =
        std::find_if(timeline.played().begin(), timeline.played().end(),
                     [](const Played& p) { return p.file == "catch/catchWin.mp3"; });
    ASSERT_NE(jingle, timeline.played().end());
    const std::vector<float> out = mixed(timeline.played(), jingle->at + 1.5);
    const double tapping = rmsDb(out, jingle->at - 2.0, jingle->at);
    const double won = rmsDb(out, jingle->at, jingle->at + 1.0);
    std::printf("tapping %.1f a second: %.2f dBFS, then the jingle %.2f dBFS (%+.2f dB)\n",
                1 / (GetParam().framesPerTap * kFrameSeconds), tapping, won, won - tapping);
    EXPECT_GE(won, tapping);
}

INSTANTIATE_TEST_SUITE_P(Paces, CatchLoudnessTest,
                         ::testing::Values(TappingCase{"LeisurelyFourASecond", 15},
                                           TappingCase{"BrisklySevenAndAHalfASecond", 8},
                                           TappingCase{"FranticallyTwelveASecond", 5}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace pl
