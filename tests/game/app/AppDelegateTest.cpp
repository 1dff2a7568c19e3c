#include "engine/scene/Director.h"
#include "game/app/AppDelegate.h"
#include "game/home/PLHomePageScene.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/HeadlessEngine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(AppDelegateTest, ContentScaleFollowsTheFrameHeightWithStrictThresholds) {
    struct Case {
        float frameHeight;
        float scale;
    };
    // Each threshold is tried on both sides: 320 still gives 1 and 321 the middle scale, 768 still
    // the middle one and 769 the largest.
    const Case cases[] = {{320, 1.0f},          {100, 1.0f},          {321, 1024.0f / 480},
                          {768, 1024.0f / 480}, {769, 2048.0f / 480}, {1920, 2048.0f / 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        EXPECT_FLOAT_EQ(pl::AppDelegate::contentScaleForFrameHeight(c.frameHeight), c.scale);
    }
    EXPECT_NEAR(pl::AppDelegate::contentScaleForFrameHeight(768), 2.1333f, 1e-4);
    EXPECT_NEAR(pl::AppDelegate::contentScaleForFrameHeight(769), 4.2667f, 1e-4);
}

TEST(AppDelegateTest, SurfaceAsksForEightBitColourDepth24AndStencil8) {
    // No view is made in this test, so the callback can be null.
    pl::AppDelegate app(nullptr);
    app.initGLContextAttrs();
    const auto& surface = app.surfaceAttributes();
    EXPECT_EQ(std::vector<int>({surface.red, surface.green, surface.blue, surface.alpha,
                                surface.depth, surface.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST(AppDelegateTest, FirstLaunchMakesTheViewAndRunsTheHomePage) {
    support::TemporaryFolder dataDir;
    platform::ServicesOptions options;
    options.dataDir = dataDir.path();
    options.headless = true;
    options.language = "en";
    options.clockEpoch = 1'767'225'600;
    platform::Services services(options, std::make_unique<platform::DesktopShare>());

    std::unique_ptr<support::HeadlessEngine> view;
    std::vector<std::string> viewNames;
    pl::AppDelegate app([&](const std::string& name) {
        viewNames.push_back(name);
        support::HeadlessEngine::Options frame;
        frame.frameWidth = 1024;
        frame.frameHeight = 768;
        view = std::make_unique<support::HeadlessEngine>(frame);
    });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(viewNames, std::vector<std::string>{"Purrloft2"});

    engine::Director& director = view->director();
    EXPECT_EQ(director.winSize(), engine::Size(480, 320));
    EXPECT_NEAR(director.contentScaleFactor(), 2.1333f, 1e-4);
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);
    view->step();
    EXPECT_NE(dynamic_cast<pl::PLHomePageScene*>(director.runningScene()), nullptr);
    view.reset();
}

TEST(AppDelegateTest, LaunchWithAViewStillThereReusesIt) {
    support::GameFixture game;
    // Set to a value the launch would not choose for this frame, so the check below shows that it
    // is worked out again even when the view is reused.
    game.director().setContentScaleFactor(1);
    int viewsMade = 0;
    pl::AppDelegate app([&](const std::string&) { ++viewsMade; });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(viewsMade, 0);
    EXPECT_NEAR(game.director().contentScaleFactor(), 4.2667f, 1e-4) << "a 960-pixel-high frame";
    game.step();
    EXPECT_NE(dynamic_cast<pl::PLHomePageScene*>(game.topScene()), nullptr);
}

TEST(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    support::GameFixture game;
    // The null callback is enough because the fixture already has a view and launching does not
    // ask for another.
    pl::AppDelegate app(nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    game.step();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(game.director().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(game.director().isAnimating());
}

}  // namespace
