#include "engine/render/SdlRenderDevice.h"
#include "platform/DesktopShare.h"
#include "platform/Services.h"
#include "support/LeakCheckPause.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    ServicesOptions headlessOptions(const std::string& language = "en") const {
        ServicesOptions options;
        options.dataDir = dir_.path() / "data";
        options.headless = true;
        options.language = language;
        options.clockEpoch = 1'700'000'000;
        return options;
    }

    support::TemporaryFolder dir_;
};

TEST_F(ServicesTest, TheSetThatExistsIsTheCurrentOne) {
    EXPECT_FALSE(Services::exists());
    {
        Services made(headlessOptions());
        EXPECT_TRUE(Services::exists());
        EXPECT_EQ(&services(), &made);
        EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "data"));
        EXPECT_EQ(services().settings().path(), dir_.path() / "data" / SettingsStore::kFileName);
        EXPECT_EQ(services().clock().now(), 1'700'000'000);
        EXPECT_EQ(services().language().code(), "en");
        EXPECT_FALSE(services().sound().isAudible());
    }
    EXPECT_FALSE(Services::exists());
}

TEST_F(ServicesTest, EveryServiceReportsIntoTheOneEventLog) {
    Services made(headlessOptions());
    services().analytics().event("BellButtonClick");
    EXPECT_TRUE(services().share());
    services().sound().playEffect("catch/catchWin.mp3");
    EXPECT_EQ(services().events().toJson(),
              R"([
{"kind":"analytics","name":"BellButtonClick","attrs":{}},
{"kind":"share"},
{"kind":"effect","file":"catch/catchWin.mp3"}
]
)");
}

TEST_F(ServicesTest, ShareSaysWhetherTheInvitationWasCopied) {
    Services made(headlessOptions());
    std::vector<ShareOutcome> outcomes;
    services().shareResults().setListener(
        [&outcomes](ShareOutcome outcome) { outcomes.push_back(outcome); });
    services().share();  // no window system yet, so no clipboard
    // Libraries that SDL's video driver loads and unloads leave a few allocations behind.
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    const auto window = engine::SdlRenderDevice::createWindow("share", 16, 16);
    ASSERT_TRUE(window);
    services().share();
    EXPECT_EQ(outcomes, (std::vector{ShareOutcome::Failed, ShareOutcome::Copied}));
}

TEST_F(ServicesTest, ProgressSurvivesTheNextLaunch) {
    {
        Services first(headlessOptions());
        services().settings().setInt("UserCoinHadCount", 500);
    }
    Services second(headlessOptions());
    EXPECT_EQ(services().settings().getInt("UserCoinHadCount"), 500);
    EXPECT_TRUE(services().events().events().empty());
}

TEST_F(ServicesTest, TheChoiceOfNoSoundIsKeptForTheNextLaunch) {
    {
        Services first(headlessOptions());
        EXPECT_FALSE(services().isSoundMuted());
        services().setSoundMuted(true);
        EXPECT_TRUE(services().sound().isMuted());
    }
    {
        Services second(headlessOptions());
        EXPECT_TRUE(services().isSoundMuted());
        services().setSoundMuted(false);
    }
    ServicesOptions muted = headlessOptions();
    muted.muted = true;
    {
        Services third(muted);
        EXPECT_TRUE(services().isSoundMuted()) << "--mute starts without sound";
        EXPECT_FALSE(services().settings().getBool(Services::kSoundMutedKey))
            << "but does not change the choice";
    }
    Services fourth(headlessOptions());
    EXPECT_FALSE(services().isSoundMuted());
}

TEST_F(ServicesTest, ShareInvitationFollowsTheLanguage) {
    EXPECT_EQ(DesktopShare::invitation(DeviceLanguage("zh-TW")).find("Come"), std::string::npos);
    EXPECT_NE(DesktopShare::invitation(DeviceLanguage("en")).find("Come"), std::string::npos);
}

TEST(NativeBridge, CallsOnlyWhatIsRegisteredUnderAllThreeNames) {
    NativeBridge bridge;
    int calls = 0;
    EXPECT_FALSE(
        bridge.callStaticMethod(NativeBridge::kMainActivityClass, "shareMethodCall", "()V"));
    bridge.registerStaticMethod(NativeBridge::kMainActivityClass, "shareMethodCall", "()V",
                                [&calls] { ++calls; });
    EXPECT_TRUE(
        bridge.callStaticMethod(NativeBridge::kMainActivityClass, "shareMethodCall", "()V"));
    EXPECT_FALSE(bridge.callStaticMethod(NativeBridge::kMainActivityClass, "shareMethodCall",
                                         "(Ljava/lang/String;)V"));
    EXPECT_FALSE(bridge.callStaticMethod("org/other/Activity", "shareMethodCall", "()V"));
    EXPECT_FALSE(bridge.callStaticMethod(NativeBridge::kMainActivityClass, "share", "()V"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
