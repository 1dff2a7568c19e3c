#include "platform/Services.h"
#include "platform/SettingsArchive.h"
#include "platform/ShareInvitation.h"
#include "support/FileContents.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// A share backend that keeps each invitation it is offered and answers with one outcome.
class RecordingShare final : public ShareBackend {
public:
    RecordingShare(std::vector<std::string>& offered, ShareOutcome answer)
        : offered_(offered), answer_(answer) {}

    void offer(const std::string& invitation, const ShareResults& results) override {
        offered_.push_back(invitation);
        results.report(answer_);
    }

private:
    std::vector<std::string>& offered_;
    ShareOutcome answer_;
};

class ServicesTest : public ::testing::Test {
protected:
    std::unique_ptr<ShareBackend> share(ShareOutcome answer = ShareOutcome::Copied) {
        return std::make_unique<RecordingShare>(offered_, answer);
    }

    // Each call within a test names the same data folder, which is how a later set finds what an
    // earlier one saved. The fixed epoch makes the clock's answer exact.
    ServicesOptions headlessOptions(const std::string& language = "en") const {
        ServicesOptions options;
        options.dataDir = dir_.path() / "data";
        options.headless = true;
        options.language = language;
        options.clockEpoch = 1'700'000'000;
        return options;
    }

    support::TemporaryFolder dir_;
    std::vector<std::string> offered_;
};

TEST_F(ServicesTest, TheSetThatExistsIsTheCurrentOne) {
    EXPECT_FALSE(Services::exists());
    {
        Services made(headlessOptions(), share());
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
    Services made(headlessOptions(), share());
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

TEST_F(ServicesTest, TheShareCallOffersTheInvitationInTheDeviceLanguageToTheBackend) {
    struct Case {
        const char* language;
        ShareOutcome answer;
    };
    for (const Case& c : {Case{"en", ShareOutcome::Copied}, Case{"zh-TW", ShareOutcome::Shared},
                          Case{"en", ShareOutcome::Failed}}) {
        SCOPED_TRACE(c.language);
        offered_.clear();
        Services made(headlessOptions(c.language), share(c.answer));
        std::vector<ShareOutcome> outcomes;
        services().shareResults().setListener(
            [&outcomes](ShareOutcome outcome) { outcomes.push_back(outcome); });
        EXPECT_TRUE(services().share());
        EXPECT_EQ(offered_, std::vector{shareInvitation(DeviceLanguage(c.language))});
        EXPECT_EQ(outcomes, std::vector{c.answer});
    }
}

TEST_F(ServicesTest, ProgressSurvivesTheNextLaunch) {
    {
        Services first(headlessOptions(), share());
        services().settings().setInt("UserCoinHadCount", 500);
    }
    Services second(headlessOptions(), share());
    EXPECT_EQ(services().settings().getInt("UserCoinHadCount"), 500);
    EXPECT_TRUE(services().events().events().empty());
}

TEST_F(ServicesTest, TheChoiceOfNoSoundIsKeptForTheNextLaunch) {
    {
        Services first(headlessOptions(), share());
        EXPECT_FALSE(services().isSoundMuted());
        services().setSoundMuted(true);
        EXPECT_TRUE(services().sound().isMuted());
    }
    {
        Services second(headlessOptions(), share());
        EXPECT_TRUE(services().isSoundMuted());
        services().setSoundMuted(false);
    }
    ServicesOptions muted = headlessOptions();
    muted.muted = true;
    {
        Services third(muted, share());
        EXPECT_TRUE(services().isSoundMuted()) << "--mute starts without sound";
        EXPECT_FALSE(services().settings().getBool(Services::kSoundMutedKey))
            << "but does not change the choice";
    }
    Services fourth(headlessOptions(), share());
    EXPECT_FALSE(services().isSoundMuted());
}

// A load while the game plays: refused, the store is the one it was and still saves; taken,
// the journal and the saving report go on with the new store; a crafted name for what a load
// replaced never reaches outside the data folder.
TEST_F(ServicesTest, ALoadWhileTheGamePlaysKeepsTheStoreWorkingWhateverTheFile) {
    ServicesOptions options = headlessOptions();
    options.settingsJournal = dir_.path() / "journal.jsonl";
    Services services(options, share());
    services.settings().setInt("UserCoinHadCount", 40);
    const auto anything = [](const SettingEntry&) { return std::string(); };
    std::string error;

    const std::filesystem::path garbage = dir_.path() / "garbage.purrloft2";
    std::ofstream(garbage) << "not a database";
    EXPECT_FALSE(services.loadProgress(garbage, anything, {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(services.settings().getInt("UserCoinHadCount"), 40);
    EXPECT_TRUE(services.settings().setInt("UserCoinHadCount", 41));
    EXPECT_FALSE(services.canUndoLoad());

    const std::filesystem::path carried = dir_.path() / "carried.purrloft2";
    ASSERT_TRUE(SettingsArchive::exportTo(services.dataDir(), carried, error)) << error;
    services.settings().setInt("UserCoinHadCount", 7);
    services.settings().setString("pl_language", "zh");
    ASSERT_TRUE(services.loadProgress(carried, anything, {"pl_language"}, error)) << error;
    EXPECT_EQ(services.settings().getInt("UserCoinHadCount"), 41);
    EXPECT_EQ(services.settings().getString("pl_language"), "zh");
    EXPECT_TRUE(services.canUndoLoad());
    services.settings().setInt("UserCoinHadCount", 42);
    EXPECT_NE(support::readFileContents(options.settingsJournal).find("42"), std::string::npos)
        << "the journal goes on with the loaded store";

    for (const char* crafted : {"../carried.purrloft2", "settings.db.replaced-x/../../carried",
                                "carried.purrloft2", ""}) {
        services.settings().setString(Services::kLoadReplacedKey, crafted);
        EXPECT_FALSE(services.canUndoLoad()) << crafted;
    }
}

TEST_F(ServicesTest, ShareInvitationFollowsTheLanguage) {
    EXPECT_EQ(shareInvitation(DeviceLanguage("zh-TW")).find("Come"), std::string::npos);
    EXPECT_NE(shareInvitation(DeviceLanguage("en")).find("Come"), std::string::npos);
}

// A method is found by class, name and signature together. After the registration, each refused
// call differs from it in exactly one of the three, and the final count of 1 shows that none of
// them ran the function. The first call uses the right names but comes before the registration.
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
