#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/AppLifecycle.h"
#include "host/GameSession.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/HeadlessEngine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr std::int64_t kEpoch = 1'767'225'600;

class RecordingLifecycle : public AppLifecycle {
public:
    std::vector<std::string> calls;
    void initGLContextAttrs() override {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine::Director::get().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::get().startAnimation();
    }
};

// A session on a headless director of the given frame, with services on a fresh folder.
struct SessionRig {
    explicit SessionRig(int frameWidth = 540, int frameHeight = 960,
                        std::optional<std::int64_t> clockEpoch = kEpoch)
        : services(servicesOptions(folder, clockEpoch), std::make_unique<platform::DesktopShare>()),
          engine(support::HeadlessEngine::Options{
              support::HeadlessEngine::defaultAssetRoot(), frameWidth, frameHeight, {480, 320}}),
          session(engine.director(), services, app) {}

    static platform::ServicesOptions servicesOptions(const support::TemporaryFolder& folder,
                                                     std::optional<std::int64_t> clockEpoch) {
        platform::ServicesOptions options;
        options.dataDir = folder.path();
        options.headless = true;
        options.clockEpoch = clockEpoch;
        return options;
    }

    support::TemporaryFolder folder;
    platform::Services services;
    support::HeadlessEngine engine;
    RecordingLifecycle app;
    GameSession session;
};

TEST(GameSession, TouchesReachTheSceneAtTheirWorldPoints) {
    SessionRig rig(960, 540);
    std::vector<std::pair<int, engine::Vec2>> seen;
    auto listener = engine::TouchListener::create();
    listener->onBegan = [&seen](const engine::Touch& t) {
        seen.push_back({t.id, t.location});
        return true;
    };
    listener->onMoved = [&seen](const engine::Touch& t) { seen.push_back({t.id, t.location}); };
    listener->onEnded = [&seen](const engine::Touch& t) { seen.push_back({t.id, t.location}); };
    rig.engine.runScene()->addTouchListener(listener);

    rig.session.touchBegan(4, {100, 200});
    rig.session.touchMoved(4, {110, 190});
    rig.session.touchEnded(4, {120, 180});
    const engine::Vec2 expected[] = {{100, 200}, {110, 190}, {120, 180}};
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, 4);
        EXPECT_NEAR(seen[i].second.x, expected[i].x, 1e-3);
        EXPECT_NEAR(seen[i].second.y, expected[i].y, 1e-3);
    }
}

TEST(GameSession, TheClockMovesWithTheFramesAlsoInTheBackground) {
    SessionRig rig;
    rig.engine.runScene();
    const std::uint64_t framesBefore = rig.engine.director().frameCount();
    for (int i = 0; i < 90; ++i) rig.session.runFrame(1.0 / 60);
    EXPECT_EQ(rig.services.clock().now(), kEpoch + 1);

    rig.session.enterBackground();
    for (int i = 0; i < 90; ++i) rig.session.runFrame(1.0 / 60);
    EXPECT_EQ(rig.services.clock().now(), kEpoch + 3);
    EXPECT_EQ(rig.engine.director().frameCount() - framesBefore, 90u)
        << "no frame runs in the background";
    rig.session.enterForeground();
    EXPECT_EQ(rig.app.calls, (std::vector<std::string>{"background", "foreground"}));

    EXPECT_TRUE(rig.session.moveClock(-3600));
    EXPECT_EQ(rig.services.clock().now(), kEpoch + 3 - 3600);
}

TEST(GameSession, TheRealClockCannotBeMoved) {
    SessionRig rig(540, 960, std::nullopt);
    EXPECT_FALSE(rig.session.moveClock(10));
}

TEST(GameSession, SettingsWrittenByTheScriptAreStored) {
    SessionRig rig;
    rig.session.setBool("b", true);
    rig.session.setInt("i", -7);
    rig.session.setString("s", "two words");
    rig.session.setData("d", {0x01, 0xff});
    rig.session.setInt("gone", 1);
    rig.session.deleteKey("gone");
    const platform::SettingsStore& store = rig.services.settings();
    EXPECT_TRUE(store.getBool("b"));
    EXPECT_EQ(store.getInt("i"), -7);
    EXPECT_EQ(store.getString("s"), "two words");
    EXPECT_EQ(store.getData("d"), (std::vector<std::uint8_t>{0x01, 0xff}));
    EXPECT_NE(rig.session.settingsJson().find("\"two words\""), std::string::npos);
}

TEST(GameSession, AScreenshotNeedsAFrameToRead) {
    SessionRig rig;
    std::string error;
    EXPECT_FALSE(rig.session.saveScreenshot((rig.folder.path() / "x.png").string(), error));
    EXPECT_EQ(error, "cannot read the frame");
}

}  // namespace
}  // namespace host
