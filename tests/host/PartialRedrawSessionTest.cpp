#include "engine/base/Random.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "game/app/AppDelegate.h"
#include "host/DelegateLifecycle.h"
#include "host/GameSession.h"
#include "host/ScriptRunner.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/LeakCheckPause.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace host {
namespace {

constexpr std::int64_t kEpoch = 1'767'225'600;

// Where two pictures of the same size differ: how many pixels, and the first one.
struct Difference {
    int pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

Difference compare(const engine::Image& a, const engine::Image& b) {
    Difference difference;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            if (std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 4, b.rgba.begin() + i)) {
                continue;
            }
            if (difference.pixels++ == 0) {
                difference.firstX = x;
                difference.firstY = y;
            }
        }
    }
    return difference;
}

// The game in a window, as players have it: SDL's offscreen video driver gives the window a GL
// renderer, which keeps its frame, so a frame draws again only where it changed. After every
// frame of a scripted session, that picture is compared with the same frame drawn whole.
class PartialRedrawSessionTest : public ::testing::Test {
protected:
    struct Outcome {
        int frames = 0;
        int partFrames = 0;  // drawn in part, or not at all as nothing had changed
        int mismatches = 0;
        std::string firstMismatch;
    };

    Outcome play(const std::filesystem::path& script) {
        platform::ServicesOptions options;
        options.dataDir = folder_.path() / "data";
        options.headless = true;
        options.language = "en";
        options.clockEpoch = kEpoch;
        platform::Services services(options, std::make_unique<platform::DesktopShare>());
        std::unique_ptr<engine::Director> director;
        DelegateLifecycle<pl::AppDelegate> app([&director](const std::string&) {
            auto window = engine::SdlRenderDevice::createWindow(
                "redraw", 540, 960, engine::SdlRenderDevice::FrameResolution::Fixed);
            if (!window) return;
            director = std::make_unique<engine::Director>(std::move(window),
                                                          std::string(PL_BINARY_DIR) + "/assets");
            director->random().seed(7);
        });
        app.initGLContextAttrs();
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        if (!director) {
            ADD_FAILURE() << "no window";
            return {};
        }
        if (!director->renderDevice().keepsFrames()) {
            ADD_FAILURE() << "the window's renderer does not keep its frame";
            return {};
        }
        Outcome outcome;
        GameSession session(*director, services, app,
                            [&] { return checkFrame(*director, outcome); });
        director->mainLoop(0);
        std::ifstream lines(script);
        std::ostringstream errors;
        const auto discard = [](const std::string&, const std::string&, std::string&) {
            return true;
        };
        EXPECT_EQ(ScriptRunner(session, errors, discard).run(lines), 0) << errors.str();
        // The scenes go while the services they save to are still there.
        director.reset();
        return outcome;
    }

    // Always true: the session goes on to the end, counting what differed.
    static bool checkFrame(engine::Director& director, Outcome& outcome) {
        ++outcome.frames;
        const std::vector<engine::PixelRect> redrawn = director.lastRedrawnRegion();
        const bool whole = redrawn.size() == 1 && redrawn.front().x == 0 &&
                           redrawn.front().y == 0 && redrawn.front().w >= 540 &&
                           redrawn.front().h >= 960;
        if (whole || !director.isAnimating()) return true;
        ++outcome.partFrames;
        const std::optional<engine::Image> part = director.renderDevice().readPixels();
        director.setRedrawOnlyChanges(false);
        director.drawFrame();
        director.setRedrawOnlyChanges(true);
        const std::optional<engine::Image> full = director.renderDevice().readPixels();
        if (!part || !full) {
            ++outcome.mismatches;
            return true;
        }
        const Difference difference = compare(*part, *full);
        if (difference.pixels > 0 && outcome.mismatches++ == 0) {
            std::ostringstream where;
            where << "frame " << outcome.frames << ": " << difference.pixels
                  << " pixels differ, the first at (" << difference.firstX << ", "
                  << difference.firstY << ")";
            outcome.firstMismatch = where.str();
        }
        return true;
    }

    support::TemporaryFolder folder_;
};

TEST_F(PartialRedrawSessionTest, EveryFrameOfTheTourLooksAsIfDrawnWhole) {
    const support::LeakCheckPause videoDriverAllocationsAreNotOurs;
    // The tour's screenshots land in the test's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    const Outcome outcome = play(std::string(PL_SOURCE_DIR) + "/tests/e2e/tour.script");
    std::filesystem::current_path(before);
    EXPECT_EQ(outcome.mismatches, 0) << outcome.firstMismatch;
    // A third of the tour's frames show a screen with only something small moving; the rest
    // are the catch, scrolls and screens opening, drawn whole.
    EXPECT_GT(outcome.partFrames, outcome.frames / 4)
        << outcome.partFrames << " of " << outcome.frames << " frames drawn in part";
}

}  // namespace
}  // namespace host
