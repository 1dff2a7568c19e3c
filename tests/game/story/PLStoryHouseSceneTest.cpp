#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/catch/PLCatchScene.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/VisibleArea.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/story/StoryHouseFixture.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pl {
namespace {

constexpr const char* kIndex = "pl_story_index";
// Carries the id of the cooked food from the kitchen back to the story. The tests write it
// themselves to stand for a cooked dish.
constexpr const char* kCook = "pl_story_cook";
constexpr const char* kCoins = "UserCoinHadCount";
constexpr const char* kNoStory = "Waiting for more stories";

using Texts = std::vector<std::string>;

// Works for any case struct with a name field. The names become parts of test names, so they must
// be unique within a suite and free of spaces and punctuation.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// A comma goes in once the list holds more than its opening bracket: {"2", "1"} gives ["2", "1"]
// and no items give []. Items are not escaped, so they must not contain quotes or backslashes.
std::string jsonList(const Texts& items) {
    std::string list = "[";
    for (const std::string& item : items) {
        if (list.size() > 1) list += ", ";
        list += "\"" + item + "\"";
    }
    return list + "]";
}

// A cooking story of three lines told by Bun (3), Soya (2) and Pudding (5); the good ending is
// spoken by Puff (7) and Brown Sugar (1), the bad one by Salted Fish (4) alone.
std::string cookingStory(const Texts& wantFood) {
    return R"({"defaultPid": "3", "type": "1",
        "contentArray": ["[PN] wakes up.", "[PN] yawns.", "[PN] wants a treat."],
        "contentPidArray": ["3", "2", "5"],
        "commentGoodArray": ["[PN] loves it.", "[PN] purrs."],
        "commentGoodPidArray": ["7", "1"],
        "commentBadArray": ["[PN] frowns.", "[PN] sighs.", "[PN] leaves."],
        "commentBadPidArray": ["4"],
        "wantFoodArray": )" +
           jsonList(wantFood) + "}";
}

// Joins whole story objects into the file's "data" array, in the order in which the saved index
// counts them from 0. No stories give an empty array.
std::string storyFile(const std::vector<std::string>& stories) {
    std::string data;
    for (const std::string& story : stories) data += (data.empty() ? "" : ", ") + story;
    return R"({"data": [)" + data + "]}";
}

// One visit to the kitchen. The ending depends on whether the food is among the wanted ones, the
// reward also on which food it is, so the two are given separately.
struct CookingCase {
    const char* name;
    Texts wantFood;
    std::optional<int> cookedFid;  // nothing: the kitchen was closed without a food
    bool good;
    const char* rewardText;
    int reward;
};

class StoryHouseCookingTest : public StoryHouseFixture,
                              public ::testing::WithParamInterface<CookingCase> {};

TEST_P(StoryHouseCookingTest, WalksTheStoryTapByTapToItsReward) {
    const CookingCase& c = GetParam();
    useStories(storyFile({cookingStory(c.wantFood)}));
    boot();
    setSavedInt(kCoins, 100);
    setSavedInt(kCook, 6);  // left over from an earlier visit
    PLStoryHouseScene& scene = openHouse();

    // Opening the house drops the old food. Otherwise a kitchen closed with nothing cooked would
    // be judged by the 6 of the earlier visit.
    EXPECT_FALSE(isSaved(kCook));
    EXPECT_EQ(shownLine(), "Bun wakes up.");
    EXPECT_EQ(avatarPicture(), "pet/cat2C.png");
    EXPECT_EQ(scene.storyType(), 1);

    tapStory();
    EXPECT_EQ(shownLine(), "Soya yawns.");
    EXPECT_EQ(avatarPicture(), "pet/cat1B.png");
    tapStory();
    EXPECT_EQ(shownLine(), "Pudding wants a treat.");
    EXPECT_EQ(avatarPicture(), "pet/cat4E.png");
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kReading);

    tapStory();
    auto* kitchen = dynamic_cast<PLCookingScene*>(game().topScene());
    ASSERT_NE(kitchen, nullptr) << "the last line opens the kitchen";
    EXPECT_TRUE(kitchen->fromStory());
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kWaitingTask);

    // What the kitchen's result panel does on a success, or nothing when it is closed.
    if (c.cookedFid) setSavedInt(kCook, *c.cookedFid);
    // Popping stands for the player leaving the kitchen; the step lets the story scene come back
    // and judge the food, so the food has to be saved before this.
    game().director().popScene();
    game().step();
    ASSERT_EQ(game().topScene(), &scene);

    const Texts goodLines{"Puff loves it.", "Brown Sugar purrs."};
    const Texts badLines{"Salted Fish frowns.", "Salted Fish sighs.", "Salted Fish leaves."};
    const Texts& ending = c.good ? goodLines : badLines;
    EXPECT_EQ(scene.storyState(),
              c.good ? PLStoryHouseScene::kGoodEnding : PLStoryHouseScene::kBadEnding);
    EXPECT_EQ(shownLine(), ending[0]) << "the ending starts on the return, without a tap";
    for (std::size_t i = 1; i < ending.size(); ++i) {
        tapStory();
        EXPECT_EQ(shownLine(), ending[i]);
    }
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(savedInt(kCoins), 100);

    // The tap past the last ending line pays, clears the saved food and moves the index on, all at
    // once. The story stays open until the next tap, which must not do any of it again.
    tapStory();
    EXPECT_EQ(toastTexts(), Texts{c.rewardText});
    EXPECT_EQ(savedInt(kCoins), 100 + c.reward);
    EXPECT_FALSE(isSaved(kCook));
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kFinished);
    EXPECT_EQ(shownLine(), ending.back()) << "the last line stays with the reward";
    EXPECT_EQ(savedInt(kIndex), 1) << "a story that paid is told";

    tapStory();
    EXPECT_NE(game().topScene(), &scene);
    EXPECT_EQ(shownLine(), "");
    EXPECT_EQ(avatarPicture(), "");
    EXPECT_EQ(savedInt(kIndex), 1);
    EXPECT_EQ(savedInt(kCoins), 100 + c.reward) << "the reward is paid once";
}

// Food 4 pays 700 when wanted and 350 when not; food 1 pays 600 when wanted, also as the second of
// two. No food, or id 9, which the catalogue lacks, gives the bad ending and a toast of "+ $0", so
// the reward step still happens.
INSTANTIATE_TEST_SUITE_P(
    Rewards, StoryHouseCookingTest,
    ::testing::Values(CookingCase{"CottonIceCreamWanted", {"4"}, 4, true, "+ $700", 700},
                      CookingCase{"CottonIceCreamNotWanted", {"1"}, 4, false, "+ $350", 350},
                      CookingCase{"TiramisuWanted", {"1"}, 1, true, "+ $600", 600},
                      CookingCase{"OneOfSeveralWanted", {"2", "1"}, 1, true, "+ $600", 600},
                      CookingCase{
                          "KitchenClosedWithoutFood", {"4"}, std::nullopt, false, "+ $0", 0},
                      CookingCase{"FoodTheCatalogueLacks", {"4"}, 9, false, "+ $0", 0}),
    caseName<CookingCase>);

struct CatchCase {
    const char* name;
    Texts contentPids;
    Texts wantFood;
    // The cat to be caught: the speaker of the last line, or the story's own cat when that speaker
    // is 0 or there are no speakers.
    int expectedPid;
    bool good;
};

class StoryHouseCatchTest : public StoryHouseFixture,
                            public ::testing::WithParamInterface<CatchCase> {};

TEST_P(StoryHouseCatchTest, OpensTheCatchForTheSpeakerAndPaysNothing) {
    const CatchCase& c = GetParam();
    useStories(storyFile({R"({"defaultPid": "7", "type": "2",
        "contentArray": ["[PN] runs.", "Catch [PN]!"], "contentPidArray": )" +
                          jsonList(c.contentPids) + R"(,
        "commentGoodArray": ["Caught."], "commentBadArray": ["Missed.", "Again?"],
        "wantFoodArray": )" +
                          jsonList(c.wantFood) + "}"}));
    boot();
    setSavedInt(kCoins, 50);
    PLStoryHouseScene& scene = openHouse();
    // The first tap shows the second line, the second one opens the catch.
    tapStory();
    tapStory();
    auto* catchScene = dynamic_cast<PLCatchScene*>(game().topScene());
    ASSERT_NE(catchScene, nullptr);
    EXPECT_EQ(catchScene->pid(), c.expectedPid);

    // The catch is left without playing it and no food is saved, so the ending rests on the wanted
    // foods alone.
    game().director().popScene();
    game().step();
    ASSERT_EQ(game().topScene(), &scene);
    const Texts ending = c.good ? Texts{"Caught."} : Texts{"Missed.", "Again?"};
    EXPECT_EQ(shownLine(), ending[0]);
    // Already moved on when the ending begins, before its lines are read; leaving from here on
    // does not bring the story back.
    EXPECT_EQ(savedInt(kIndex), 1) << "a story whose catch was played is told";
    // One tap for each line after the first and one more to finish: one tap for the good ending,
    // two for the bad one.
    for (std::size_t i = 1; i <= ending.size(); ++i) tapStory();
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kFinished);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(savedInt(kCoins), 50);
    tapStory();
    EXPECT_NE(game().topScene(), &scene);
    EXPECT_EQ(savedInt(kIndex), 1);
}

// Wanting food "0" gives the good ending; wanting food 4, or nothing, gives the bad one. The catch
// itself does not decide it.
INSTANTIATE_TEST_SUITE_P(
    Targets, StoryHouseCatchTest,
    ::testing::Values(CatchCase{"LastSpeaker", {"7", "6"}, {}, 6, false},
                      CatchCase{"SpeakerZeroMeansTheStoryCat", {"7", "0"}, {}, 7, false},
                      CatchCase{"NoSpeakersMeansTheStoryCat", {}, {}, 7, false},
                      CatchCase{"WantingFoodZeroIsAlwaysGood", {"7"}, {"0"}, 7, true},
                      CatchCase{"WantingAFoodIsAlwaysBad", {"7"}, {"4"}, 7, false}),
    caseName<CatchCase>);

// A catch story about Puff (7); its bad ending has two lines.
std::string catchStory() {
    return R"({"defaultPid": "7", "type": "2", "contentArray": ["Catch [PN]!"],
               "commentGoodArray": ["Caught."], "commentBadArray": ["Missed.", "Again?"]})";
}

// What the player does once a story has given what it gives.
enum class Leaving { CloseButton, Kill };

struct LeavingCase {
    const char* name;
    bool cookingFirst;  // else the catch story comes first
    Leaving leaving;
};

// Prints the name of a failing case instead of its bytes.
void PrintTo(const LeavingCase& c, std::ostream* out) {
    *out << c.name;
}

class StoryHouseLeavingTest : public StoryHouseFixture,
                              public ::testing::WithParamInterface<LeavingCase> {
protected:
    // The cooking story to its reward, Cotton ice cream cooked as wanted: + $700.
    bool playCookingStoryToItsReward() {
        // Expects 100 coins to be set beforehand. Two taps show the remaining lines and the third
        // opens the kitchen. After the return one tap shows the second ending line and the next
        // one pays, giving 100 + 700 = 800.
        openHouse();
        for (int tap = 0; tap < 3; ++tap) tapStory();
        // Returns false where a test would assert, because the ASSERT macros can be used only in
        // functions that return void.
        if (!dynamic_cast<PLCookingScene*>(game().topScene())) return false;
        setSavedInt(kCook, 4);
        game().director().popScene();
        game().step();
        tapStory();
        tapStory();
        return toastTexts() == Texts{"+ $700"} && savedInt(kCoins) == 800;
    }
    // The catch story until its ending shows on the return from the catch.
    bool playCatchStoryToItsEnding() {
        openHouse();
        tapStory();
        auto* catchScene = dynamic_cast<PLCatchScene*>(game().topScene());
        if (!catchScene || catchScene->pid() != 7) return false;
        game().director().popScene();
        game().step();
        // Stops on the first of two ending lines, so the story is left with its ending unfinished
        // though its index should have moved on.
        return shownLine() == "Missed.";
    }
    bool playFirstStory() {
        return GetParam().cookingFirst ? playCookingStoryToItsReward()
                                       : playCatchStoryToItsEnding();
    }
};

TEST_P(StoryHouseLeavingTest, AStoryThatGaveItsRewardIsNotToldAgain) {
    const LeavingCase& c = GetParam();
    const std::string cooking = cookingStory({"4"});
    // The story to be played stands first, at index 0, and the other kind follows, so the type of
    // the next story tells which one was opened.
    useStories(c.cookingFirst ? storyFile({cooking, catchStory()})
                              : storyFile({catchStory(), cooking}));
    const auto play = [this] {
        // Set inside the callback so that both ways of leaving start from 100 coins, whichever of
        // them runs it.
        setSavedInt(kCoins, 100);
        return playFirstStory();
    };
    if (c.leaving == Leaving::Kill) {
        ASSERT_TRUE(playThenKill(play));
        // Boots again after the kill, so what is checked below has to have outlived the first run.
        // In the other branch the same game simply goes on.
        boot();
    } else {
        boot();
        ASSERT_TRUE(play());
        tapAt(closeButtonCentre());
        ASSERT_NE(game().topScene(), &house());
    }
    EXPECT_EQ(savedInt(kIndex), 1);
    EXPECT_EQ(savedInt(kCoins), c.cookingFirst ? 800 : 100) << "paid once, or nothing for a catch";
    EXPECT_FALSE(isSaved(kCook));

    // Type 2 is the catch story and type 1 the cooking story, so each case expects the kind that
    // was not played.
    EXPECT_EQ(openHouse().storyType(), c.cookingFirst ? 2 : 1) << "the next story is told";
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, StoryHouseLeavingTest,
    ::testing::Values(LeavingCase{"CookingStoryClosedAfterItsReward", true, Leaving::CloseButton},
                      LeavingCase{"CookingStoryKilledAfterItsReward", true, Leaving::Kill},
                      LeavingCase{"CatchStoryClosedAfterItsCatch", false, Leaving::CloseButton},
                      LeavingCase{"CatchStoryKilledAfterItsCatch", false, Leaving::Kill}),
    caseName<LeavingCase>);

TEST_F(StoryHouseFixture, TapsBeforeTheKitchenOpensDoNotJudgeTheTask) {
    useStories(storyFile({cookingStory({"4"})}));
    PLStoryHouseScene& scene = openHouse();
    tapStory();
    tapStory();
    // Two fingers lifted in the same frame: the kitchen opens only at the next frame.
    const engine::Vec2 middle = VisibleArea::current().centre();
    game().engine().tap(middle, 0);
    // The first tap asks for the kitchen, which is not open yet, and the second still reaches the
    // story. Taken as a story tap, it would judge a task that has not begun and give the bad
    // ending.
    game().engine().tap(middle, 1);
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kWaitingTask);
    game().step();
    ASSERT_NE(dynamic_cast<PLCookingScene*>(game().topScene()), nullptr);

    setSavedInt(kCook, 4);
    game().director().popScene();
    game().step();
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kGoodEnding);
    EXPECT_EQ(shownLine(), "Puff loves it.");
}

TEST_F(StoryHouseFixture, AStoryWithoutEndingsClearsThenLeaves) {
    useStories(storyFile({R"({"defaultPid": "3", "type": "1",
                               "contentArray": ["One.", "Two."]})"}));
    PLStoryHouseScene& scene = openHouse();
    tapStory();
    EXPECT_EQ(shownLine(), "Two.");
    // A type 1 story would open the kitchen here, but with no ending to choose the visit finishes
    // at once: text and cat are cleared and the index moves on. Leaving still takes a tap of its
    // own.
    tapStory();
    EXPECT_EQ(game().topScene(), &scene) << "no task without endings";
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kFinished);
    EXPECT_EQ(shownLine(), "");
    EXPECT_EQ(avatarPicture(), "");
    EXPECT_EQ(savedInt(kIndex), 1);
    tapStory();
    EXPECT_NE(game().topScene(), &scene);
    EXPECT_EQ(savedInt(kIndex), 1) << "advanced once per visit";
}

// The speaker list is shorter than the lines, so its last entry goes on speaking. Cat 3 is Bun,
// cat 5 is Pudding, cat 2 is Soya. On the opening line name and picture come from different
// places: the name from defaultPid 5, the picture from speaker 3.
TEST_F(StoryHouseFixture, LinesPastTheSpeakerListKeepTheLastCat) {
    useStories(storyFile({R"({"defaultPid": "5", "type": "1",
        "contentArray": ["[PN] one.", "[PN] two.", "[PN] three."], "contentPidArray": ["3"],
        "commentBadArray": ["[PN] bad one.", "[PN] bad two."], "commentBadPidArray": ["2"]})"}));
    openHouse();
    EXPECT_EQ(shownLine(), "Pudding one.") << "line 0 names the story's cat";
    EXPECT_EQ(avatarPicture(), "pet/cat2C.png") << "and shows its first speaker";
    tapStory();
    EXPECT_EQ(shownLine(), "Bun two.");
    tapStory();
    EXPECT_EQ(shownLine(), "Bun three.");
    EXPECT_EQ(avatarPicture(), "pet/cat2C.png");

    // Opens the kitchen, which is then left with no food saved, hence the bad ending.
    tapStory();
    game().director().popScene();
    game().step();
    // The first line of an ending names its listed speaker, unlike the first line of the story,
    // which names the story's cat.
    EXPECT_EQ(shownLine(), "Soya bad one.");
    tapStory();
    EXPECT_EQ(shownLine(), "Soya bad two.");
    EXPECT_EQ(avatarPicture(), "pet/cat1B.png");
}

struct MarkerCase {
    const char* name;
    const char* language;
    const char* line;
    const char* shown;
};

class StoryHouseMarkerTest : public StoryHouseFixture,
                             public ::testing::WithParamInterface<MarkerCase> {};

// Every [PN] becomes the cat's name and every [ME] the player's word in the device language.
// Incomplete markers stay in the text as they are.
TEST_P(StoryHouseMarkerTest, ReplacesThePlayerAndTheCat) {
    const MarkerCase& c = GetParam();
    // The line is pasted into the JSON as it is, so a case must not contain quotes or backslashes.
    useStories(storyFile(
        {std::string(R"({"defaultPid": "3", "type": "1", "contentArray": [")") + c.line + "\"]}"}));
    boot(c.language);
    openHouse();
    EXPECT_EQ(shownLine(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StoryHouseMarkerTest,
    ::testing::Values(MarkerCase{"English", "en", "[PN] looks at [ME]", "Bun looks at me"},
                      MarkerCase{"Chinese", "zh", "[PN]看着[ME]", "包子看着我"},
                      MarkerCase{"EveryMarker", "en", "[ME][ME] [PN]-[PN]", "meme Bun-Bun"},
                      MarkerCase{"BrokenMarkers", "en", "[PN [ME [P]N]", "[PN [ME [P]N]"},
                      MarkerCase{"NoMarkers", "en", "Meow.", "Meow."}),
    caseName<MarkerCase>);

// The search goes on behind the text just inserted. A replacement that contains the marker
// therefore ends after one pass, and "[P[PN]N]" with an empty replacement leaves "[PN]", although
// the remains form a new marker.
TEST(StoryHouseReplaceTest, TextInsertedIsNotSearchedAgain) {
    struct Case {
        const char* text;
        const char* marker;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a[PN]b", "[PN]", "[PN][PN]", "a[PN][PN]b"},
        {"[P[PN]N]", "[PN]", "", "[PN]"},
        {"[PN][PN]", "[PN]", "x[PN", "x[PNx[PN"},
        {"[ME]", "[ME]", "[ME]", "[ME]"},
        {"", "[PN]", "Bun", ""},
        {"no marker", "[PN]", "Bun", "no marker"},
        {"[PN]", "[PN]", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PLStoryHouseScene::replaceString(c.text, c.marker, c.replacement), c.expected);
    }
}

// Cat 99 is unknown, so [PN] turns into nothing and no sprite is made, while the line is still
// shown and [ME] still replaced.
TEST_F(StoryHouseFixture, AnUnknownSpeakerShowsNoAvatarAndAnEmptyName) {
    useStories(storyFile({R"({"defaultPid": "99", "type": "1",
                               "contentArray": ["[PN]: hi [ME]"]})"}));
    openHouse();
    EXPECT_EQ(shownLine(), ": hi me");
    EXPECT_EQ(house().avatarSprite(), nullptr);
}

TEST_F(StoryHouseFixture, ACueBobsInTheTextBoxWhereTheTapGoesOn) {
    boot();
    PLStoryHouseScene& scene = openHouse();
    engine::Sprite* cue = scene.tapCue();
    ASSERT_NE(cue, nullptr);
    const VisibleArea area = VisibleArea::current();
    const engine::Rect textBox{area.ox, area.oy + 10, area.w, 100};
    float lowest = cue->position().y;
    float highest = lowest;
    for (int frame = 0; frame < 60; ++frame) {
        game().step();
        lowest = std::min(lowest, cue->position().y);
        highest = std::max(highest, cue->position().y);
        EXPECT_TRUE(textBox.containsPoint(cue->position()));
    }
    EXPECT_GT(highest - lowest, 2) << "it bobs";
}

TEST_F(StoryHouseFixture, TheCloseButtonLeavesMidStoryWithoutAdvancing) {
    useStories(storyFile({cookingStory({"4"}), cookingStory({"1"})}));
    boot();
    // Starts at the second story, which differs from the first only in its wanted food, so
    // reopening can be told apart from a fall back to index 0.
    setSavedInt(kIndex, 1);
    PLStoryHouseScene& scene = openHouse();
    tapStory();
    EXPECT_EQ(shownLine(), "Soya yawns.");
    tapAt(closeButtonCentre());
    EXPECT_NE(game().topScene(), &scene);
    // Had the touch also counted as a story tap, the third line, "Pudding wants a treat.", would
    // be showing.
    EXPECT_EQ(shownLine(), "Soya yawns.") << "the close button's touch is not a story tap";
    EXPECT_EQ(savedInt(kIndex), 1);

    PLStoryHouseScene& again = openHouse();
    EXPECT_EQ(again.story().wantFoodArray, Texts{"1"}) << "the same story starts again";
    EXPECT_EQ(shownLine(), "Bun wakes up.");
}

// Takes the first sprite with this picture name. If there is none, the failure is recorded and an
// empty rectangle returned, so the calling test runs on and its comparisons may fail as well.
engine::Rect boxOfPicture(engine::Node& root, const std::string& picture) {
    for (auto* sprite : support::findAll<engine::Sprite>(root)) {
        if (sprite->pictureName() == picture) return sprite->boundingBox();
    }
    ADD_FAILURE() << "no picture " << picture;
    return {};
}

TEST_F(StoryHouseFixture, TheTextStaysInsideTheBorderAndTheCatSitsOnTheTable) {
    useStories(storyFile({R"({"defaultPid": "3", "contentArray": ["[PN] sits."]})"}));
    PLStoryHouseScene& scene = openHouse();
    const engine::Rect border = boxOfPicture(scene, "storyHouse/story_border.png");
    const engine::Rect table = boxOfPicture(scene, "storyHouse/story_table.png");
    const engine::Rect text = scene.storyLabel()->boundingBox();
    const engine::Rect cat = scene.avatarSprite()->boundingBox();

    // The rim of the border is about 6 points wide.
    EXPECT_GE(text.minX(), border.minX() + 6);
    EXPECT_LE(text.maxX(), border.maxX() - 6);
    EXPECT_GE(text.minY(), border.minY() + 6);
    EXPECT_LE(text.maxY(), border.maxY() - 6);

    EXPECT_EQ(cat.size, (engine::Size{90, 90}));
    // Y grows upwards, so the cat's lower edge must not be below the upper edge of the text
    // border.
    EXPECT_GE(cat.minY(), border.maxY()) << "the cat hides no text";
    // Seated on the cloth of the table's top, which fills the upper third of its picture.
    EXPECT_GT(cat.minY(), table.minY() + table.size.height / 2);
    EXPECT_LT(cat.minY(), table.maxY());
    EXPECT_GE(cat.minX(), table.minX());
}

// The index counts from 0, so 1 tells the second story. Without a speaker list its defaultPid, 2,
// is the speaker.
TEST_F(StoryHouseFixture, TellsTheStoryOfTheSavedIndex) {
    useStories(storyFile({R"({"defaultPid": "1", "contentArray": ["first"]})",
                          R"({"defaultPid": "2", "contentArray": ["second"]})"}));
    boot();
    setSavedInt(kIndex, 1);
    openHouse();
    EXPECT_EQ(shownLine(), "second");
    EXPECT_EQ(house().speakerPid(), 2);
}

// A story file and a saved index that together give nothing to tell.
struct NoStoryCase {
    const char* name;
    std::string file;
    int index;
};

class StoryHouseNoStoryTest : public StoryHouseFixture,
                              public ::testing::WithParamInterface<NoStoryCase> {};

// The toast comes as the house opens. The first tap only finishes the visit and the second leaves.
// The index is left as it was, even when negative, so a story added later at that position would
// be told.
TEST_P(StoryHouseNoStoryTest, SaysWaitingThenClearsThenLeaves) {
    const NoStoryCase& c = GetParam();
    useStories(c.file);
    boot();
    setSavedInt(kIndex, c.index);
    PLStoryHouseScene& scene = openHouse();
    EXPECT_EQ(toastTexts(), Texts{kNoStory});
    EXPECT_EQ(shownLine(), "");
    EXPECT_EQ(house().avatarSprite(), nullptr);

    tapStory();
    EXPECT_EQ(game().topScene(), &scene);
    EXPECT_EQ(scene.storyState(), PLStoryHouseScene::kFinished);
    EXPECT_EQ(shownLine(), "");
    tapStory();
    EXPECT_NE(game().topScene(), &scene);
    EXPECT_EQ(savedInt(kIndex), c.index);
}

// Two stories have the indices 0 and 1, so 2 is the first one past the end. The last row has lines
// and an ending but no defaultPid, and a story without its cat counts as no story.
INSTANTIATE_TEST_SUITE_P(
    Files, StoryHouseNoStoryTest,
    ::testing::Values(NoStoryCase{"IndexAtTheEnd",
                                  storyFile({cookingStory({"4"}), cookingStory({"1"})}), 2},
                      NoStoryCase{"IndexPastTheEnd", storyFile({cookingStory({"4"})}), 7},
                      NoStoryCase{"NegativeIndex", storyFile({cookingStory({"4"})}), -1},
                      NoStoryCase{"NoStories", storyFile({}), 0},
                      NoStoryCase{"UnreadableFile", "{\"data\": [", 0},
                      NoStoryCase{"StoryWithoutItsCat",
                                  storyFile({R"({"type": "1", "contentArray": ["[PN] one.", "two."],
                                   "commentGoodArray": ["good"], "wantFoodArray": ["1"]})"}),
                                  0}),
    caseName<NoStoryCase>);

}  // namespace
}  // namespace pl
