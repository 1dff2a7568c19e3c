#include "engine/scene/Director.h"
#include "game/book/PLBookScene.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/cooking/PLCookingScene.h"
#include "game/gift/PLGiftScene.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLBellButton.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLFoodButton.h"
#include "game/home/PLGiftButton.h"
#include "game/home/PLHomeBookButton.h"
#include "game/home/PLHomePageScene.h"
#include "game/home/PLSettingsButton.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TimeStamps.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Goes through the global services, so each test calls it after creating its GameFixture.
platform::SettingsStore& settings() {
    return platform::services().settings();
}

// Keeps the order of the log and skips events of other kinds, such as shares, which are counted
// separately.
std::vector<std::string> analyticsNames() {
    std::vector<std::string> names;
    for (const auto& event : platform::services().events().events()) {
        if (event.kind == platform::EventLog::Kind::Analytics) names.push_back(event.name);
    }
    return names;
}

// Lists direct children in child order, so a slot's base picture comes first and what lies on it
// second.
std::vector<std::string> pictures(const engine::Node& button) {
    std::vector<std::string> names;
    for (const auto& child : button.children()) names.push_back(child->pictureName());
    return names;
}

// The home page with no cats in the way of the buttons.
struct QuietHome {
    // The game member is built before this body runs, so the settings written here belong to the
    // running game. The last arrival pass is put 5000 ahead of now, and both calls must come
    // before the page runs to have an effect on its entry.
    QuietHome() {
        homegarden::markHomePageSeen();
        homegarden::setLastArrivalPass(pl::nowTimeStamp() + 5000);
        home = &homegarden::runHomePage(game);
    }
    // Finds a button by its type, for the bell and the book. Both gift slots share one type, so
    // tests reach those through the page's own accessors.
    template <class Button>
    Button* button() {
        return support::find<Button>(*home);
    }

    support::GameFixture game;
    pl::PLHomePageScene* home = nullptr;
};

TEST(HomeButtonsTest, ButtonsSitAlongTheEdgesOfANarrowScreen) {
    QuietHome quiet;
    const float ox = pl::VisibleArea::current().ox;
    ASSERT_FLOAT_EQ(pl::VisibleArea::current().w, 180);
    struct Case {
        const char* name;
        engine::Node* button;
        engine::Vec2 corner;
        int z;
    };
    const Case cases[] = {
        {"gift slot 1", quiet.home->giftButton1(), {ox + 22.5f, 5}, 20},
        {"gift slot 2", quiet.home->giftButton2(), {ox + 75, 5}, 20},
        {"food slot", quiet.home->foodButton(), {ox + 127.5f, 5}, 20},
        {"bell", quiet.button<pl::PLBellButton>(), {ox + 5, 284}, 30},
        {"book", quiet.button<pl::PLHomeBookButton>(), {ox + 145, 284}, 30},
        {"settings", quiet.button<pl::PLSettingsButton>(), {ox + 111, 284}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->boundingBox(), engine::Rect(c.corner, {30, 30}));
        EXPECT_EQ(c.button->localZOrder(), c.z);
        for (const auto& picture : c.button->children()) {
            EXPECT_EQ(picture->position(), engine::Vec2(15, 15));
            EXPECT_EQ(picture->localZOrder(), 10);
        }
    }
}

TEST(HomeButtonsTest, SlotsShowWhatIsSetOutInThem) {
    // A plain GameFixture instead of QuietHome, because the slots must be filled before the page
    // runs and QuietHome runs it at once.
    support::GameFixture game;
    homegarden::markHomePageSeen();
    settings().setInt(pl::keys::giftInSlot(2), 4);
    settings().setInt(pl::keys::kFoodShown, 6);
    homegarden::setLastArrivalPass(pl::nowTimeStamp() + 5000);
    auto& home = homegarden::runHomePage(game);

    const std::string gift = pl::giftDicDataWithGid(4).stringValue("gPicture");
    const std::string food = pl::foodDicDataWithFid(6).stringValue("foodURL");
    EXPECT_EQ(pictures(*home.giftButton1()),
              std::vector<std::string>{"homepage/homepage_placehold.png"});
    EXPECT_EQ(pictures(*home.giftButton2()),
              (std::vector<std::string>{"homepage/homepage_placehold.png", gift}));
    EXPECT_EQ(pictures(*home.foodButton()),
              (std::vector<std::string>{"homepage/homepage_foodbtn.png", food}));
    // The gift is 20 points square inside the 30-point button, so the base picture shows around
    // it.
    EXPECT_EQ(home.giftButton2()->children().back()->contentSize(), engine::Size(20, 20));
    EXPECT_EQ(home.giftButton2()->gbid(), 2);
}

// A stored id that matches no gift or food must leave the button usable with its base picture
// alone, one child instead of two.
TEST(HomeButtonsTest, UnknownGiftsAndFoodsShowOnlyTheBasePicture) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    settings().setInt(pl::keys::giftInSlot(1), 42);
    settings().setInt(pl::keys::kFoodShown, 9);
    homegarden::setLastArrivalPass(pl::nowTimeStamp() + 5000);
    auto& home = homegarden::runHomePage(game);
    EXPECT_EQ(home.giftButton1()->children().size(), 1u);
    EXPECT_EQ(home.foodButton()->children().size(), 1u);
}

// The button is given as a function because the case table is built before any home page exists;
// the lookup runs once the test has made its page.
struct ButtonCase {
    const char* name;
    std::function<engine::Node*(QuietHome&)> button;
    std::function<bool(engine::Scene*)> opens;  // null: opens nothing
    const char* event;                          // "" when it reports none
    bool shares;
};

// Makes a check for the scene class. It answers false for a null scene too, since dynamic_cast of
// null gives null.
template <class SceneClass>
std::function<bool(engine::Scene*)> opens() {
    return [](engine::Scene* scene) { return dynamic_cast<SceneClass*>(scene) != nullptr; };
}

class HomeButtonActionTest : public testing::TestWithParam<ButtonCase> {};

// Each button shows it is pressed while the finger rests on it and acts when the finger lifts
// there; a finger that slides off first does nothing.
TEST_P(HomeButtonActionTest, ActsWhenTheFingerLiftsOnItAndNotAfterSlidingOff) {
    const ButtonCase& c = GetParam();
    for (const bool endsElsewhere : {false, true}) {
        SCOPED_TRACE(endsElsewhere ? "slides off" : "lifts on the button");
        QuietHome quiet;
        engine::Node* button = c.button(quiet);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 on = support::worldCentre(*button);
        const engine::Node& picture = *button->children().front();
        quiet.game.engine().touchDown(1, on);
        EXPECT_LT(picture.color().r, 255) << "darker while pressed";
        quiet.game.engine().touchMove(1, endsElsewhere ? engine::Vec2{240, 160} : on);
        EXPECT_EQ(picture.color().r < 255, !endsElsewhere);
        quiet.game.engine().touchUp(1, endsElsewhere ? engine::Vec2{240, 160} : on);
        EXPECT_EQ(picture.color(), engine::Color3B{});
        quiet.game.step();

        if (endsElsewhere) {
            EXPECT_EQ(quiet.game.director().sceneStack().size(), 1u);
            EXPECT_TRUE(analyticsNames().empty());
            EXPECT_EQ(platform::services().events().count(platform::EventLog::Kind::Share), 0u);
            continue;
        }
        if (c.opens) {
            EXPECT_EQ(quiet.game.director().sceneStack().size(), 2u);
            EXPECT_TRUE(c.opens(quiet.game.topScene()));
        } else {
            EXPECT_EQ(quiet.game.director().sceneStack().size(), 1u);
        }
        const std::vector<std::string> expected =
            *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(analyticsNames(), expected);
        EXPECT_EQ(platform::services().events().count(platform::EventLog::Kind::Share),
                  c.shares ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FiveButtons, HomeButtonActionTest,
    testing::Values(
        ButtonCase{"EmptyGiftSlot1",
                   [](QuietHome& q) -> engine::Node* { return q.home->giftButton1(); },
                   opens<pl::PLGiftScene>(), "GiftButtonClick", false},
        ButtonCase{"EmptyGiftSlot2",
                   [](QuietHome& q) -> engine::Node* { return q.home->giftButton2(); },
                   opens<pl::PLGiftScene>(), "GiftButtonClick", false},
        ButtonCase{"FoodSlot", [](QuietHome& q) -> engine::Node* { return q.home->foodButton(); },
                   opens<pl::PLCookingScene>(), "", false},
        ButtonCase{"Book",
                   [](QuietHome& q) -> engine::Node* { return q.button<pl::PLHomeBookButton>(); },
                   opens<pl::PLBookScene>(), "BookButtonClick", false},
        ButtonCase{"Bell",
                   [](QuietHome& q) -> engine::Node* { return q.button<pl::PLBellButton>(); },
                   nullptr, "BellButtonClick", true}),
    [](const testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.name); });

// The topmost thing under the finger takes the touch: a cat standing behind the book button
// neither opens its catch nor hears the tap.
TEST(HomeButtonsTest, ACatBehindAButtonDoesNotSeeItsTap) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    homegarden::putCatVisiting(3, pl::nowTimeStamp(), 100000, 1);
    homegarden::setLastArrivalPass(pl::nowTimeStamp());
    auto& home = homegarden::runHomePage(game);
    const auto cats = homegarden::catItems(home);
    ASSERT_EQ(cats.size(), 1u);
    auto* book = support::find<pl::PLHomeBookButton>(home);
    const engine::Vec2 onBook = support::worldCentre(*book);
    cats.front()->setPosition(cats.front()->parent()->convertToNodeSpace(onBook));

    game.tap(onBook.x, onBook.y);
    EXPECT_EQ(game.director().sceneStack().size(), 2u);
    EXPECT_NE(dynamic_cast<pl::PLBookScene*>(game.topScene()), nullptr);
    EXPECT_EQ(analyticsNames(), std::vector<std::string>{"BookButtonClick"});
    EXPECT_FALSE(settings().getBool(pl::keys::catTriedThisVisit(3)));
}

TEST(HomeButtonsTest, TouchBegunBesideAButtonIsNotItsTouch) {
    QuietHome quiet;
    const engine::Rect box = quiet.home->giftButton1()->boundingBox();
    // One point left of the button, with the touch then ending on its middle. It is the reverse of
    // the case above: where a touch begins decides, so nothing opens and nothing is reported.
    quiet.game.engine().touchDown(1, {box.minX() - 1, box.midY()});
    quiet.game.engine().touchUp(1, {box.midX(), box.midY()});
    quiet.game.step();
    EXPECT_EQ(quiet.game.director().sceneStack().size(), 1u);
    EXPECT_TRUE(analyticsNames().empty());
}

TEST(HomeButtonsTest, SlotsAreMadeAgainOnEveryEntry) {
    QuietHome quiet;
    // An empty scene covers the page, so that popping it makes the page enter a second time.
    quiet.game.director().pushScene(engine::Scene::create());
    quiet.game.step();
    // Changed while the page is covered, so the new gift can show up just by rebuilding the slot
    // on entry.
    settings().setInt(pl::keys::giftInSlot(1), 3);
    settings().remove(pl::keys::kFoodShown);
    quiet.game.director().popScene();
    quiet.game.step();
    // Still two gift slots and one food slot: the old buttons must go when the new ones are made.
    // Slot 1 then has two pictures, the base and gift 3.
    EXPECT_EQ(support::findAll<pl::PLGiftButton>(*quiet.home).size(), 2u);
    EXPECT_EQ(support::findAll<pl::PLFoodButton>(*quiet.home).size(), 1u);
    EXPECT_EQ(quiet.home->giftButton1()->children().size(), 2u);
}

}  // namespace
