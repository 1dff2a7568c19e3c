/*
 * Checks how cats arrive at, stay in and leave the garden, by running the home page on a simulated
 * clock and reading back both the settings and the drawn items. A typical test stores its starting
 * state, runs the page, which makes a first pass at once, then alternates moveClock with runPass
 * and compares stamps, flags and places. Seeds fix the random draws, and where a result depends on
 * luck a test goes over several seeds. The stored state must be written before the pass that is
 * meant to see it.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/HomePositions.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLFoodButton.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "game/support/WriteRecorder.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

using homegarden::catItems;
using homegarden::visitingPids;

platform::SettingsStore& settings() {
    return platform::services().settings();
}

// The only pids accepted as visitors while nothing is set out. There are seven, a number the
// six-hour test relies on as well.
const std::set<int> kCommonCats{2, 5, 7, 13, 14, 15, 16};

support::GameFixture::Options seeded(std::uint64_t seed) {
    support::GameFixture::Options options;
    options.seed = seed;
    return options;
}

std::string holderOf(int posid) {
    return settings().getString(pl::keys::positionHolder(std::to_string(posid)));
}

// An empty optional equals no number, so a comparison with a stamp also fails when no pass has
// been stored.
std::optional<std::int32_t> lastArrivalPass() {
    return pl::readTimeStamp(pl::keys::lastArrivalPass("1"));
}

// Covers the home page and comes back, so that it enters the stage again.
void leaveAndComeBack(support::GameFixture& game) {
    game.director().pushScene(engine::Scene::create());
    // This frame lets the covering scene take the stage. Popping straight after the push would not
    // make the page leave and enter again.
    game.step();
    game.director().popScene();
    game.step();
}

// One pass of the level view at the clock's time, as its timer makes it.
void runPass(pl::PLHomePageScene& home) {
    // The pass takes its time from the clock, which is not moved here, so callers call moveClock
    // first. The page's own frame timer is not involved.
    home.catLevelView()->onUpdateUIAction(60);
}

TEST(CatVisitsTest, WantedCountGrowsWithEveryItemSetOut) {
    struct Case {
        int gift1, gift2, food, present, wanted;
    };
    // The count is 3 plus one for each item set out, less the cats present, and not below 0. Gifts
    // 1 and 2 with four cats there give 3 + 2 - 4 = 1, and five cats with nothing set out give 0
    // rather than -2. Negative ids count as nothing set out, so the last row stays at 3.
    const Case cases[] = {
        {0, 0, 0, 0, 3}, {1, 0, 0, 0, 4}, {0, 7, 0, 0, 4}, {0, 0, 2, 0, 4},   {1, 2, 3, 0, 6},
        {1, 2, 0, 4, 1}, {0, 0, 0, 3, 0}, {0, 0, 0, 5, 0}, {-1, 0, -4, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gift1 << "," << c.gift2 << "," << c.food << " with "
                                        << c.present << " there");
        EXPECT_EQ(pl::PLCatLevelView::wantedCatCount(c.gift1, c.gift2, c.food, c.present),
                  c.wanted);
    }
}

TEST(CatVisitsTest, StayTimesRunFrom840To1199Seconds) {
    // All three points fit draw × 600 + 600, cut to whole seconds: 0.65 gives 390 + 600 = 990, and
    // 0.9999 gives 1199.94, which becomes 1199. A draw of 0.4 is the low end and gives 840.
    EXPECT_EQ(pl::PLCatLevelView::stayTimeForDraw(0.4), 840);
    EXPECT_EQ(pl::PLCatLevelView::stayTimeForDraw(0.9999), 1199);
    EXPECT_EQ(pl::PLCatLevelView::stayTimeForDraw(0.65), 990);
}

TEST(CatVisitsTest, FreshInstallBringsUpToThreeCommonCatsAtOnce) {
    int seedsWithThree = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        support::GameFixture game(seeded(seed));
        auto& home = homegarden::runHomePage(game);

        const std::vector<int> visiting = visitingPids();
        const auto items = catItems(home);
        // One drawn item for each visiting flag: a stored visitor that is not drawn, or a drawn
        // cat without a flag, shows up as a difference in size.
        ASSERT_EQ(items.size(), visiting.size());
        EXPECT_LE(visiting.size(), 3u);
        if (visiting.size() == 3) ++seedsWithThree;
        for (int pid : visiting) {
            const std::string pidText = std::to_string(pid);
            EXPECT_TRUE(kCommonCats.contains(pid)) << pid;
            EXPECT_TRUE(settings().getBool(pl::keys::catCollected(pidText)));
            const int stay = settings().getInt(pl::keys::catStayTime("1", pidText));
            EXPECT_GE(stay, 840);
            EXPECT_LE(stay, 1199);
            EXPECT_EQ(pl::readTimeStamp(pl::keys::catStartTime("1", pidText)), pl::nowTimeStamp());
        }
        EXPECT_EQ(lastArrivalPass(), pl::nowTimeStamp());
    }
    // Each attempt succeeds nine times in ten: most first visits are full.
    EXPECT_GE(seedsWithThree, 6);
}

TEST(CatVisitsTest, EveryItemSetOutMakesRoomForOneMoreCat) {
    std::size_t most = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        support::GameFixture game(seeded(seed));
        homegarden::markHomePageSeen();
        // Two gifts and one food raise the wanted count from 3 to 6. They are stored before the
        // page runs because its first pass already reads them.
        settings().setInt(pl::keys::giftInSlot(1), 2);
        settings().setInt(pl::keys::giftInSlot(2), 8);
        settings().setInt(pl::keys::kFoodShown, 3);
        auto& home = homegarden::runHomePage(game);
        EXPECT_LE(visitingPids().size(), 6u);
        EXPECT_EQ(catItems(home).size(), visitingPids().size());
        most = std::max(most, visitingPids().size());
    }
    // An attempt to bring a cat can fail, so a single seed may end below six. The upper limit is
    // checked for each seed, while reaching it is asked only of the fullest garden among the
    // twelve.
    EXPECT_EQ(most, 6u);
}

TEST(CatVisitsTest, CatsAlreadyThereCountAgainstTheWantedNumber) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        support::GameFixture game(seeded(seed));
        homegarden::markHomePageSeen();
        const std::int32_t now = pl::nowTimeStamp();
        // pid % 10 + 1 gives each of the four a place of its own: 2 goes to 3, 5 to 6, 7 to 8 and
        // 13 to 4. Two pids on one place would overwrite each other's holder.
        for (int pid : {2, 5, 7, 13}) homegarden::putCatVisiting(pid, now, 1000, pid % 10 + 1);
        settings().setInt(pl::keys::giftInSlot(1), 1);
        settings().setInt(pl::keys::giftInSlot(2), 2);
        homegarden::runHomePage(game);
        // Wanted is 3 + 2 gifts - 4 present = 1, so at most one newcomer joins. If that attempt
        // fails the garden stays at four; nobody leaves, as no stay time has passed.
        EXPECT_LE(visitingPids().size(), 5u);
        EXPECT_GE(visitingPids().size(), 4u);
    }
}

TEST(CatVisitsTest, ArrivalPassesWaitSevenHundredSecondsAndOnceOnlySixty) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    auto& home = homegarden::runHomePage(game);
    const std::int32_t start = pl::nowTimeStamp();
    ASSERT_EQ(lastArrivalPass(), start);

    game.moveClock(120);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), start) << "nothing is set out: the wait is 700 s";
    EXPECT_FALSE(settings().getBool(pl::keys::kFirstGiftRefresh));

    // 120 s have gone by since the last pass: too few for the 700 s wait, enough for the single 60
    // s wait that the first item set out allows. The same clock time therefore gives a pass now
    // and gave none a moment ago.
    settings().setInt(pl::keys::giftInSlot(1), 1);
    runPass(home);
    EXPECT_TRUE(settings().getBool(pl::keys::kFirstGiftRefresh));
    EXPECT_EQ(lastArrivalPass(), start + 120) << "the first gift set out shortens the wait";

    // The wait counts from the shortened pass at start + 120. At 699 s nothing happens and at
    // exactly 700 s the pass runs, so the limit itself is included and the new stamp is start +
    // 820.
    game.moveClock(699);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), start + 120) << "afterwards the wait is 700 s again";
    game.moveClock(1);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), start + 820);
}

TEST(CatVisitsTest, ShortWaitIsUsedUpEvenWhenItFindsTooLittleTime) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    const std::int32_t start = pl::nowTimeStamp();
    homegarden::setLastArrivalPass(start);
    settings().setInt(pl::keys::kFoodShown, 4);
    game.moveClock(30);
    auto& home = homegarden::runHomePage(game);
    // The flag is set although only 30 of the 60 s have passed and nobody arrives: looking once
    // with an item set out spends the short wait.
    EXPECT_TRUE(settings().getBool(pl::keys::kFirstGiftRefresh));
    EXPECT_EQ(lastArrivalPass(), start);
    EXPECT_TRUE(visitingPids().empty());

    // At 90 s a short wait still open would have let this pass bring cats. The unchanged stamp
    // shows that it is gone.
    game.moveClock(60);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), start) << "90 s after the last pass, the wait is 700 s again";
}

// The timer step and the clock of the frames: a pass every 60 s of stage time, none while the
// home page is covered.
TEST(CatVisitsTest, PassesRunEveryMinuteOnlyWhileTheHomePageIsOnTop) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    auto& home = homegarden::runHomePage(game);
    // Every cat is drawn anew at each pass: a marked drawing tells whether a pass has run.
    const auto markDrawing = [&home] {
        EXPECT_FALSE(catItems(home).empty());
        // The name lives on the node only, so it is lost as soon as a pass replaces the items.
        for (auto* item : catItems(home)) item->setName("drawn before");
    };
    const auto passHasRun = [&home] {
        EXPECT_FALSE(catItems(home).empty());
        // An empty garden is reported as a pass having run, which keeps front() from being called
        // on an empty vector. The expectation above has already recorded the failure by then.
        return catItems(home).empty() || catItems(home).front()->name() != "drawn before";
    };
    markDrawing();
    // 58 s end short of the first 60 s step, and the next 2.5 s carry the stage time past it.
    game.advance(58);
    EXPECT_FALSE(passHasRun());
    game.advance(2.5);
    EXPECT_TRUE(passHasRun());

    markDrawing();
    game.director().pushScene(engine::Scene::create());
    game.advance(120);
    EXPECT_FALSE(passHasRun());
    // The timer had only about half a second on it when the page was covered, and the 120 s under
    // cover add nothing. 55 s more leave it below 60, and the last 5 s take it over.
    game.director().popScene();
    game.advance(55);
    EXPECT_FALSE(passHasRun()) << "the timer goes on where it stopped";
    game.advance(5);
    EXPECT_TRUE(passHasRun());
}

TEST(CatVisitsTest, CatStaysUntilStrictlyPastItsStayTime) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    const std::int32_t start = pl::nowTimeStamp();
    homegarden::putCatVisiting(5, start, 900, 3);
    settings().setBool(pl::keys::catTriedThisVisit(5), true);
    // A last pass in the future keeps newcomers away for the whole test.
    homegarden::setLastArrivalPass(start + 5000);
    auto& home = homegarden::runHomePage(game);
    ASSERT_EQ(catItems(home).size(), 1u);

    // At exactly 900 s the visit still holds. The comparison is strict, so the cat leaves at 901
    // s, one second later.
    game.moveClock(900);
    runPass(home);
    EXPECT_EQ(visitingPids(), std::vector<int>{5});
    EXPECT_EQ(holderOf(3), "5");
    ASSERT_EQ(catItems(home).size(), 1u);

    game.moveClock(1);
    runPass(home);
    EXPECT_TRUE(visitingPids().empty());
    EXPECT_TRUE(catItems(home).empty());
    EXPECT_EQ(holderOf(3), "");
    EXPECT_FALSE(settings().getBool(pl::keys::catTriedThisVisit(5)));
    // Leaving clears the visiting flag, the place and the mark of the tap, but the start and stay
    // time of the last visit remain stored. Code that wants to know whether a cat is there must
    // therefore read the flag, not these values.
    EXPECT_EQ(pl::readTimeStamp(pl::keys::catStartTime("1", "5")), start);
    EXPECT_EQ(settings().getInt(pl::keys::catStayTime("1", "5")), 900);
    // Nothing in the test's setup writes this key, so the page itself has recorded the cat as
    // collected.
    EXPECT_TRUE(settings().getBool(pl::keys::catCollected("5")));
}

TEST(CatVisitsTest, CatsKeepTheirPlacesForTheWholeVisitAndFreeThemWhenTheyLeave) {
    support::GameFixture game(seeded(7));
    homegarden::markHomePageSeen();
    settings().setInt(pl::keys::giftInSlot(1), 5);
    settings().setInt(pl::keys::giftInSlot(2), 7);
    auto& home = homegarden::runHomePage(game);
    const auto places = pl::positionArrayWithLevel("1");
    const float scale = home.catLevelView()->contentSize().width / 447;

    std::map<int, int> placeOfVisitor;
    int departures = 0;
    std::set<int> everSeen;
    // Six simulated hours, one pass a minute.
    for (int minute = 0; minute < 360; ++minute) {
        SCOPED_TRACE(minute);
        std::map<int, int> now;
        std::set<int> heldPlaces;
        for (const auto& place : places) {
            const std::string holder = holderOf(place.intValue("posid"));
            if (holder.empty()) continue;
            // `now` maps pid to place, while the store maps place to pid. Turning it round makes
            // emplace fail when one pid is found at a second place.
            EXPECT_TRUE(now.emplace(std::stoi(holder), place.intValue("posid")).second)
                << "a cat holds two places";
            heldPlaces.insert(place.intValue("posid"));
        }
        const std::vector<int> visiting = visitingPids();
        // Equal sizes, together with the lookup of each visitor below, mean that each visitor has
        // one place and that no place is held by a cat that has gone.
        EXPECT_EQ(now.size(), visiting.size());
        for (int pid : visiting) {
            ASSERT_TRUE(now.contains(pid)) << pid;
            everSeen.insert(pid);
            if (placeOfVisitor.contains(pid)) {
                EXPECT_EQ(placeOfVisitor[pid], now[pid]) << pid;
            }
        }
        for (const auto& visit : placeOfVisitor) {
            // Counts cats that were there a minute ago and hold no place now. One that leaves and
            // returns within the same pass is not counted.
            if (!now.contains(visit.first)) ++departures;
        }
        for (const auto* item : catItems(home)) {
            // Place numbers start at 1 and the array at 0, so place 3 is read from index 2.
            const auto& place = places[static_cast<std::size_t>(now[item->tag()] - 1)];
            EXPECT_FLOAT_EQ(item->position().x, place.floatValue("x") * scale);
            // The item is anchored at its centre, while the catalogue's y marks the lower edge of
            // its square, hence the added half height.
            EXPECT_FLOAT_EQ(item->position().y,
                            place.floatValue("y") * scale + item->contentSize().height / 2);
            EXPECT_EQ(item->localZOrder(), item->tag() + 20);
        }
        // Only the previous minute is remembered, so a cat that was away for a pass may take a
        // different place on its next visit.
        placeOfVisitor = now;
        game.moveClock(60);
        runPass(home);
    }
    EXPECT_GT(departures, 10);
    // Only seven pids are common, so an eighth visitor must be one that the gifts brought.
    EXPECT_GT(everSeen.size(), 7u) << "the gifts bring cats beyond the common ones";
}

// A kill at any moment leaves the garden saved as it was before a pass or after it: never a cat
// gone with its place still held, or newcomers without the time of the pass that brought them.
TEST(CatVisitsTest, APassIsSavedInOneWrite) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    const std::int32_t start = pl::nowTimeStamp();
    homegarden::putCatVisiting(5, start, 900, 3);
    settings().setBool(pl::keys::catTriedThisVisit(5), true);
    homegarden::setLastArrivalPass(start);
    auto& home = homegarden::runHomePage(game);

    // 901 s is past both limits, the 900 s stay and the 700 s wait, so a departure and an arrival
    // pass fall into the same call and must share one write.
    game.moveClock(901);
    std::map<std::string, platform::SettingEntry> before;
    for (const auto& entry : settings().entries()) before.emplace(entry.key, entry);
    // Created only after the page has run, so that the writes of the setup and of the first pass
    // are not recorded.
    const support::WriteRecorder recorder(settings());
    runPass(home);
    ASSERT_EQ(recorder.writes().size(), 1u);
    const std::vector<std::string> write = recorder.writes().front();
    std::set<std::string> changed;
    for (const auto& entry : settings().entries()) {
        const auto old = before.find(entry.key);
        if (old == before.end() || old->second.value != entry.value) changed.insert(entry.key);
        // Keys still present are struck from the old snapshot. What is left at the end was removed
        // by the pass and counts as changed too.
        if (old != before.end()) before.erase(old);
    }
    for (const auto& gone : before) changed.insert(gone.first);
    EXPECT_TRUE(changed.contains(pl::keys::lastArrivalPass("1"))) << "newcomers were due";
    EXPECT_TRUE(changed.contains(pl::keys::catTriedThisVisit(5))) << "cat 5 left";
    // The set hands out its keys in ascending order without repeats, so the recorded write must
    // list its keys in that form as well, with none missing and none that did not change.
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.end()), write);
}

TEST(CatVisitsTest, CatListedTwiceMayComeTwiceAndStandsTwiceAtOnePlace) {
    bool seenTwice = false;
    // Two copies depend on the draws, so seeds are tried until one shows them, and forty without a
    // pair fail the test.
    for (std::uint64_t seed = 1; seed <= 40 && !seenTwice; ++seed) {
        SCOPED_TRACE(seed);
        support::GameFixture game(seeded(seed));
        homegarden::markHomePageSeen();
        settings().setInt(pl::keys::giftInSlot(1), 9);
        settings().setInt(pl::keys::kFoodShown, 3);
        auto& home = homegarden::runHomePage(game);
        std::vector<const pl::PLCatShowItem*> bubbles;
        for (const auto* item : catItems(home)) {
            if (item->tag() == 19) bubbles.push_back(item);
        }
        ASSERT_LE(bubbles.size(), 2u);
        if (bubbles.size() == 2) {
            seenTwice = true;
            // A place stores nothing but a pid, so two drawings of pid 19 cannot be told apart
            // there and end up at the same position.
            EXPECT_EQ(bubbles[0]->position(), bubbles[1]->position());
        }
    }
    EXPECT_TRUE(seenTwice);
}

TEST(CatVisitsTest, FoodEatenDuringAPassStaysOnItsSlotUntilTheNextEntry) {
    support::GameFixture game(seeded(3));
    homegarden::markHomePageSeen();
    auto& home = homegarden::runHomePage(game);
    // Back from the kitchen with food 2 set out.
    settings().setInt(pl::keys::kFoodShown, 2);
    leaveAndComeBack(game);
    ASSERT_EQ(home.foodButton()->children().size(), 2u);

    // The return to the page fell within the same moments as the first pass and brought no new
    // one. Only now is the wait of 700 s over, so this pass is the one that can eat the food.
    game.moveClock(700);
    runPass(home);
    // Eight candidate rows, each a 0.4 chance to eat it.
    ASSERT_EQ(settings().getInt(pl::keys::kFoodShown), 0);
    // The stored food is already 0, but the button still has its second child: a pass does not
    // touch it, only entering the stage does.
    EXPECT_EQ(home.foodButton()->children().size(), 2u);
    leaveAndComeBack(game);
    EXPECT_EQ(home.foodButton()->children().size(), 1u);
}

TEST(CatVisitsTest, ClockSetBackKeepsCatsAndNewcomersWaiting) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    const std::int32_t start = pl::nowTimeStamp();
    homegarden::putCatVisiting(7, start, 900, 4);
    homegarden::setLastArrivalPass(start);
    auto& home = homegarden::runHomePage(game);

    // Now the time since the arrival and since the last pass is negative. It must count as not yet
    // over, or the cat would leave and newcomers would come at once.
    game.moveClock(-3 * 3600);
    runPass(home);
    EXPECT_EQ(visitingPids(), std::vector<int>{7});
    EXPECT_EQ(lastArrivalPass(), start);

    // Back to 600 s after the start, which is below both the 700 s wait and the 900 s stay. The
    // 301 s that follow make 901 and exceed both.
    game.moveClock(3 * 3600 + 600);
    runPass(home);
    EXPECT_EQ(visitingPids(), std::vector<int>{7}) << "700 s have not passed since the last pass";
    game.moveClock(301);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), start + 901);
    // 901 s after it came it has left; it may have come again at once, on a new visit.
    if (settings().getBool(pl::keys::catIsHere("1", "7"))) {
        EXPECT_EQ(pl::readTimeStamp(pl::keys::catStartTime("1", "7")), start + 901);
    }
}

TEST(CatVisitsTest, VisitsGoOnAcrossTheWrapOfTheThirtyTwoBitClock) {
    support::GameFixture::Options options;
    // The clock begins 300 s below the largest 32-bit stamp, so the move by 600 s carries it over
    // into negative numbers. Elapsed time must still come out as 600, not as a huge negative
    // value.
    options.clockEpoch = 2147483647 - 300;
    support::GameFixture game(options);
    homegarden::markHomePageSeen();
    auto& home = homegarden::runHomePage(game);
    const std::vector<int> firstVisitors = visitingPids();
    ASSERT_FALSE(firstVisitors.empty());
    const std::int32_t firstPass = *lastArrivalPass();

    game.moveClock(600);
    ASSERT_LT(pl::nowTimeStamp(), 0) << "the stamp has wrapped";
    runPass(home);
    EXPECT_EQ(visitingPids(), firstVisitors);
    EXPECT_EQ(lastArrivalPass(), firstPass);

    game.moveClock(120);
    runPass(home);
    EXPECT_EQ(lastArrivalPass(), pl::nowTimeStamp()) << "720 s after the last pass";

    // 1320 s is beyond the longest possible stay of 1199 s, so all first visitors must go. The
    // last arrival pass was only 600 s ago, so none of them can come back in this same pass.
    game.moveClock(600);
    runPass(home);
    for (int pid : firstVisitors) {
        EXPECT_FALSE(settings().getBool(pl::keys::catIsHere("1", std::to_string(pid))))
            << pid << " has stayed 1320 s";
    }
}

}  // namespace
