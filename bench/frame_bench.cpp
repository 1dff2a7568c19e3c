// frame_catch, frame_book_scroll: the CPU time of one frame of the game drawing into a real
// offscreen SDL device, against replaying that same frame's draw calls straight into SDL. The
// ratio is what the game's own work costs on top of the drawing: updates, touches, the scene
// walk and the maths of every quad.
//
// Each scene is first played on a recording device, which keeps every frame's calls and a copy
// of every picture uploaded; then played again, timed, on the real device with the same seed
// and the same touches, so both plays draw the same frames; then the recorded frames are
// replayed, timed, on a fresh real device holding a real texture for each recorded one.
//
// catch: the catch mini-game with ten taps a second over its grid (flashes, numbers, particles,
// clouds). book_scroll: the cat book with every cat collected, its cells dragged up and down.
#include "engine/base/Random.h"
#include "engine/nodes/ScrollView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/book/PLBookScene.h"
#include "game/catch/PLCatchScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include "BenchTimer.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 1200;  // 20 s of stage time: the catch clock runs 30
constexpr int kRounds = 3;
constexpr int kFramesPerTap = 6;  // ten taps a second at 60 frames a second
constexpr std::int64_t kClockEpoch = 1'767'225'600;
constexpr float kContentScale = 2048.0f / 480.0f;
constexpr std::uint64_t kSeed = 7;

// Seconds of CPU the process has used.
double cpuNow() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

// A clip pushed or popped before the draw call of the given index.
struct ClipEvent {
    std::size_t beforeCall = 0;
    bool push = false;
    engine::Rect rect;
};

struct RecordedFrame {
    engine::Color4B clear;
    std::vector<support::DrawCall> calls;
    std::vector<ClipEvent> clips;
};

// What the recording device keeps; it outlives the device, which the director owns.
struct Recording {
    struct Upload {
        std::shared_ptr<engine::Texture> fake;
        engine::Image image;
    };
    std::vector<Upload> uploads;
    std::vector<RecordedFrame> frames;
    bool keeping = false;
};

// The recording device, also noting where clips are pushed and popped among the calls and
// keeping each picture uploaded, so that the replay can make the same texture for real.
class RecordingDevice final : public support::FakeRenderDevice {
public:
    explicit RecordingDevice(Recording& recording)
        : FakeRenderDevice(kFrameWidth, kFrameHeight), recording_(recording) {}

    std::shared_ptr<engine::Texture> createTexture(const engine::Image& image) override {
        auto texture = FakeRenderDevice::createTexture(image);
        // Held here too, so that no later fake reuses the address of a freed one.
        if (texture) recording_.uploads.push_back({texture, image});
        return texture;
    }
    void beginFrame(engine::Color4B clear) override {
        FakeRenderDevice::beginFrame(clear);
        callsSoFar_ = 0;
        clips_.clear();
    }
    void endFrame() override {
        FakeRenderDevice::endFrame();
        if (recording_.keeping)
            recording_.frames.push_back({lastClearColour(), lastFrame(), clips_});
    }
    void drawTexturedQuad(const engine::Texture& texture,
                          const engine::TexturedVertex (&corners)[4], engine::Color4B tint,
                          engine::BlendMode blend) override {
        ++callsSoFar_;
        FakeRenderDevice::drawTexturedQuad(texture, corners, tint, blend);
    }
    void drawConvexPolygon(std::span<const engine::Vec2> framePixels,
                           engine::Color4B fill) override {
        ++callsSoFar_;
        FakeRenderDevice::drawConvexPolygon(framePixels, fill);
    }
    void drawLine(engine::Vec2 fromPixel, engine::Vec2 toPixel, float widthPixels,
                  engine::Color4B colour) override {
        ++callsSoFar_;
        FakeRenderDevice::drawLine(fromPixel, toPixel, widthPixels, colour);
    }
    void pushClip(const engine::Rect& framePixelRect) override {
        clips_.push_back({callsSoFar_, true, framePixelRect});
        FakeRenderDevice::pushClip(framePixelRect);
    }
    void popClip() override {
        clips_.push_back({callsSoFar_, false, {}});
        FakeRenderDevice::popClip();
    }

private:
    Recording& recording_;
    std::size_t callsSoFar_ = 0;
    std::vector<ClipEvent> clips_;
};

// What a benchmark plays: the scene it opens, and the touches it makes before a frame.
struct Scenario {
    std::string name;
    std::function<void(platform::Services&, support::HeadlessEngine&)> open;
    std::function<void(support::HeadlessEngine&, int frame)> touch;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "frame_bench: %s\n", why.c_str());
    std::exit(1);
}

std::unique_ptr<engine::SdlRenderDevice> realDevice() {
    auto device = engine::SdlRenderDevice::createOffscreen(kFrameWidth, kFrameHeight);
    if (!device) fail("the offscreen SDL device could not be made");
    return device;
}

// Plays the scenario on the device: warm-up frames, then the measured ones, each timed with
// its touches. The device is made inside, once the services exist.
std::vector<double> play(const Scenario& scenario, const std::filesystem::path& dataDir,
                         const std::filesystem::path& assetRoot,
                         std::unique_ptr<engine::RenderDevice> device, Recording* recording) {
    platform::Services services(bench::freshServices(dataDir, kClockEpoch),
                                std::make_unique<platform::DesktopShare>());
    std::vector<double> times;
    {
        support::HeadlessEngine engine(std::move(device), assetRoot);
        engine.director().setContentScaleFactor(kContentScale);
        engine.director().random().seed(kSeed);
        engine.runScene();
        scenario.open(services, engine);
        engine.step(kWarmupFrames);
        if (recording) recording->keeping = true;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const double start = cpuNow();
            scenario.touch(engine, frame);
            engine.step();
            times.push_back((cpuNow() - start) * 1e6);
        }
        if (recording) recording->keeping = false;
    }
    return times;
}

void replayCall(engine::RenderDevice& device, const support::DrawCall& call,
                const std::unordered_map<const engine::Texture*, engine::Texture*>& textures) {
    switch (call.kind) {
        case support::DrawCall::Kind::TexturedQuad: {
            engine::TexturedVertex corners[4];
            std::copy(call.corners.begin(), call.corners.end(), corners);
            device.drawTexturedQuad(*textures.at(call.texture), corners, call.colour, call.blend);
            break;
        }
        case support::DrawCall::Kind::ConvexPolygon:
            device.drawConvexPolygon(call.points, call.colour);
            break;
        case support::DrawCall::Kind::Line:
            device.drawLine(call.points[0], call.points[1], call.lineWidth, call.colour);
            break;
    }
}

void replayClips(engine::RenderDevice& device, const RecordedFrame& frame, std::size_t& next,
                 std::size_t beforeCall) {
    for (; next < frame.clips.size() && frame.clips[next].beforeCall == beforeCall; ++next) {
        if (frame.clips[next].push) {
            device.pushClip(frame.clips[next].rect);
        } else {
            device.popClip();
        }
    }
}

// The recorded picture, or a plain one of its size where the game handed the device only a
// size (the recording device never reads the pixels).
engine::Image pixelsOf(const engine::Image& recorded) {
    const auto bytes = static_cast<std::size_t>(recorded.width) * recorded.height * 4;
    if (recorded.rgba.size() >= bytes) return recorded;
    engine::Image plain{recorded.width, recorded.height, std::vector<std::uint8_t>(bytes, 0xff)};
    return plain;
}

// Draws the recorded frames straight into a real device, each timed.
std::vector<double> replay(const Recording& recorder) {
    auto device = realDevice();
    std::vector<std::shared_ptr<engine::Texture>> real;
    std::unordered_map<const engine::Texture*, engine::Texture*> textures;
    for (const auto& upload : recorder.uploads) {
        auto texture = device->createTexture(pixelsOf(upload.image));
        if (!texture) fail("a recorded picture could not be uploaded");
        textures[upload.fake.get()] = texture.get();
        real.push_back(std::move(texture));
    }
    std::vector<double> times;
    for (const RecordedFrame& frame : recorder.frames) {
        const double start = cpuNow();
        device->beginFrame(frame.clear);
        std::size_t nextClip = 0;
        for (std::size_t i = 0; i < frame.calls.size(); ++i) {
            replayClips(*device, frame, nextClip, i);
            replayCall(*device, frame.calls[i], textures);
        }
        replayClips(*device, frame, nextClip, frame.calls.size());
        device->endFrame();
        times.push_back((cpuNow() - start) * 1e6);
    }
    return times;
}

struct Figures {
    std::string name;
    std::vector<double> game;
    std::vector<double> direct;
};

Figures measure(const Scenario& scenario, const std::filesystem::path& dataDir,
                const std::filesystem::path& assetRoot) {
    Recording recorder;
    play(scenario, dataDir, assetRoot, std::make_unique<RecordingDevice>(recorder), &recorder);
    if (recorder.frames.size() != static_cast<std::size_t>(kMeasuredFrames)) {
        fail(scenario.name + ": the recording missed frames");
    }
    std::vector<double> game;
    std::vector<double> direct;
    for (int round = 0; round < kRounds; ++round) {
        const auto played = play(scenario, dataDir, assetRoot, realDevice(), nullptr);
        game.insert(game.end(), played.begin(), played.end());
        const auto replayed = replay(recorder);
        direct.insert(direct.end(), replayed.begin(), replayed.end());
    }
    std::filesystem::remove_all(dataDir);
    return {scenario.name, std::move(game), std::move(direct)};
}

void report(const Figures& figures) {
    bench::report(figures.name, bench::median(figures.game), bench::median(figures.direct), "us");
    bench::report(figures.name + "_p99", percentile(figures.game, 0.99),
                  percentile(figures.direct, 0.99), "us");
}

// Taps walk the middle rows of the catch grid, clear of the close button, clock and paw.
Scenario catchScenario() {
    Scenario scenario;
    scenario.name = "frame_catch";
    scenario.open = [](platform::Services& services, support::HeadlessEngine& engine) {
        services.settings().setBool("isFirstUseCatchSceneTag", true);
        services.settings().setBool("isFirstCatchPetTag", true);
        auto scene = pl::PLCatchScene::createScene();
        if (!scene || !scene->initWithPid(1)) fail("the catch scene could not be made");
        engine.director().pushScene(std::move(scene));
        engine.step();
    };
    scenario.touch = [](support::HeadlessEngine& engine, int frame) {
        if (frame % kFramesPerTap != 0) return;
        const pl::VisibleArea area = pl::VisibleArea::current();
        const int tap = frame / kFramesPerTap;
        const int column = tap % 4;
        const int row = 2 + (tap / 4) % 4;
        engine.tap({area.ox + (column + 0.5f) * area.w / 4, area.oy + (row + 0.5f) * area.h / 7});
    };
    return scenario;
}

constexpr int kLastPid = 100;      // past the end of the catalogue: every cat is collected
constexpr int kDragFrames = 30;    // a drag of half a second
constexpr int kGlideFrames = 30;   // then half a second of gliding
constexpr float kDragStep = 4.0f;  // design points a frame

// The cells are dragged up, let glide, then dragged down and let glide, over and over.
Scenario bookScenario() {
    Scenario scenario;
    scenario.name = "frame_book_scroll";
    scenario.open = [](platform::Services& services, support::HeadlessEngine& engine) {
        services.settings().setBool(pl::keys::kCatBookUsed, true);
        for (int pid = 1; pid <= kLastPid; ++pid) {
            services.settings().setBool(pl::keys::catCollected(std::to_string(pid)), true);
        }
        auto book = pl::PLBookScene::createScene();
        if (!book) fail("the cat book could not be made");
        engine.director().pushScene(std::move(book));
        engine.step();
    };
    // The furthest the cells went, to be sure the drags scroll them.
    auto furthest = std::make_shared<float>(0.0f);
    scenario.touch = [furthest](support::HeadlessEngine& engine, int frame) {
        auto* book = dynamic_cast<pl::PLBookScene*>(engine.scene());
        if (!book) fail("the cat book is not on top");
        const engine::ScrollView& cells = *book->getCellArea();
        if (frame == 0) *furthest = 0;
        *furthest = std::max(*furthest, std::abs(cells.scrollOffset()));
        if (frame == kMeasuredFrames - 1 && *furthest < 1) fail("the cells never scrolled");
        const engine::Size size = cells.contentSize();
        // Low in the cells, clear of the page thumbnails that cover their top.
        const engine::Vec2 middle = cells.convertToWorldSpace({size.width / 2, size.height / 3});
        const int cycle = kDragFrames + kGlideFrames;
        const int phase = frame % cycle;
        const float direction = (frame / cycle) % 2 ? -1.0f : 1.0f;
        const float reach = kDragStep * kDragFrames / 2;
        const engine::Vec2 start{middle.x, middle.y - direction * reach};
        if (phase == 0) {
            engine.touchDown(0, start);
        } else if (phase < kDragFrames) {
            engine.touchMove(0, {start.x, start.y + direction * kDragStep * phase});
        } else if (phase == kDragFrames) {
            engine.touchUp(0, {start.x, start.y + direction * kDragStep * phase});
        }
    };
    return scenario;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: frame_bench ASSET_ROOT DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path assetRoot = argv[1];
    const std::filesystem::path dataDir = argv[2];
    // The game writes its traces to stdout: only the figures go there.
    std::fflush(stdout);
    const int figuresOut = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const Figures catching = measure(catchScenario(), dataDir, assetRoot);
    const Figures scrolling = measure(bookScenario(), dataDir, assetRoot);
    std::fflush(stdout);
    dup2(figuresOut, STDOUT_FILENO);
    close(figuresOut);
    report(catching);
    report(scrolling);
    return 0;
}
