#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "game/gift/PLGiftScene.h"
#include "game/gift/PLGiftShowItem.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "game/support/PartialAssetTree.h"
#include "game/support/WorldCentre.h"
#include "game/support/WriteRecorder.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pl {
namespace {

using support::GameFixture;

// The gift scene opened from a home slot over an empty home scene, as the home page does it.
class GiftSceneTest : public ::testing::Test {
protected:
    // A test with its own options must call this before settings(), own() or skipGuide(), because
    // those go through game() and would boot with the defaults first.
    void boot(GameFixture::Options options = {}) {
        game_ = std::make_unique<GameFixture>(options);
        home_ = game_->engine().runScene().get();
    }

    // Boots on first use, so tests without special options need no setup call.
    GameFixture& game() {
        if (!game_) boot();
        return *game_;
    }
    platform::SettingsStore& settings() { return game().settings(); }

    // Writes just the gifts listed; gifts left out of the map keep what the store holds. Zero and
    // negative counts are written as given.
    void own(std::map<int, int> counts) {
        for (const auto& [gid, count] : counts) settings().setInt(keys::giftsOwned(gid), count);
    }
    // Marks the scene as already used, so the guide does not appear and the first tap reaches the
    // cells. Call it before open().
    void skipGuide() { settings().setBool(keys::kGiftSceneUsed, true); }

    PLGiftScene& open(int slot) {
        // Called for its effect: it boots the game if nothing has yet, which makes the direct uses
        // of game_ below valid.
        game();
        auto scene = PLGiftScene::createScene();
        EXPECT_NE(scene, nullptr);
        scene->initWithShowGbid(slot);
        // Copied before the move below, which empties the local pointer. A second open() replaces
        // scene_, so cells() and cell() then look at the newer scene.
        scene_ = scene;
        game_->director().pushScene(std::move(scene));
        game_->step();
        return *scene_;
    }

    std::vector<PLGiftShowItem*> cells() { return support::findAll<PLGiftShowItem>(*scene_); }
    // A cell carries its gid as its tag, and the result keeps the order in which the search finds
    // the cells.
    std::vector<int> cellGids() {
        std::vector<int> gids;
        for (const PLGiftShowItem* cell : cells()) gids.push_back(cell->tag());
        return gids;
    }
    // Looks among the scene's direct children by tag. The reference belongs to the scene, so fetch
    // it again after another open().
    PLGiftShowItem& cell(int gid) {
        auto* found = dynamic_cast<PLGiftShowItem*>(scene_->childByTag(gid));
        EXPECT_NE(found, nullptr) << "no cell for gift " << gid;
        return *found;
    }
    // Comparing addresses is sound after the scene is popped too: scene_ still owns it, so no new
    // scene can take its address.
    bool isGiftSceneShown() const { return game_->topScene() == scene_.get(); }

    std::unique_ptr<GameFixture> game_;
    engine::Node* home_ = nullptr;
    std::shared_ptr<PLGiftScene> scene_;
};

// One set of owned counts by gid, and the gids whose cells must appear, in order.
struct GridCase {
    const char* name;
    std::map<int, int> owned;
    std::vector<int> expectedGids;
};

class GiftGridTest : public GiftSceneTest, public ::testing::WithParamInterface<GridCase> {};

// Cells run from the top-left corner of the grid in gid order; gifts not owned leave no hole.
TEST_P(GiftGridTest, OwnedGiftsFillTheGridInGidOrder) {
    skipGuide();
    own(GetParam().owned);
    open(1);
    ASSERT_EQ(cellGids(), GetParam().expectedGids);

    const VisibleArea area = VisibleArea::current();
    const float c = (area.w - 12) / 3;
    const std::vector<PLGiftShowItem*> shown = cells();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const PLGiftShowItem& item = *shown[i];
        const int col = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        const engine::Rect box = item.boundingBox();
        EXPECT_FLOAT_EQ(box.minX(), area.ox + col * c + (col + 1) * 3);
        EXPECT_FLOAT_EQ(box.maxY(), area.oy + area.h - 30 - row * c - (row + 1) * 3);
        EXPECT_FLOAT_EQ(box.size.width, c);
        EXPECT_FLOAT_EQ(box.size.height, c);
        EXPECT_EQ(item.localZOrder(), 20);
        EXPECT_EQ(item.getShowType(), PLGiftShowTypeSelect);
        EXPECT_EQ(item.getGbid(), 1);
        ASSERT_NE(item.getCountLabel(), nullptr);
        EXPECT_EQ(item.getCountLabel()->string(),
                  "x" + std::to_string(GetParam().owned.at(item.tag())));
        ASSERT_NE(item.getGiftSprite(), nullptr);
        EXPECT_EQ(item.getGiftSprite()->pictureName(),
                  "gift/gift" + std::to_string(item.tag()) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owned, GiftGridTest,
    ::testing::Values(GridCase{"none", {}, {}},
                      GridCase{"twoFiveNine", {{2, 1}, {5, 1}, {9, 1}}, {2, 5, 9}},
                      GridCase{"spentAndNegativeLeaveNoCell", {{1, 0}, {3, -2}, {4, 7}}, {4}},
                      GridCase{
                          "allNine",
                          {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}},
                          {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const auto& param) { return std::string(param.param.name); });

// The state before a choice, the gift chosen and the state expected after it. Both "after" maps
// name just the entries to check; an empty slot reads as 0.
struct SelectionCase {
    const char* name;
    int slot;
    std::map<int, int> owned;
    std::map<int, int> slotsBefore;  // slot -> gid
    int chosen;
    std::map<int, int> ownedAfter;
    std::map<int, int> slotsAfter;
};

class GiftSelectionTest : public GiftSceneTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

// A choice spends exactly one of the chosen gift; what lay in the slot is not given back.
TEST_P(GiftSelectionTest, ChoosingSpendsOneAndFillsTheSlot) {
    const SelectionCase& c = GetParam();
    skipGuide();
    own(c.owned);
    for (const auto& [slot, gid] : c.slotsBefore) settings().setInt(keys::giftInSlot(slot), gid);
    open(c.slot);

    // Created after the setup writes and after open(), so it counts just the writes made by the
    // tap.
    const support::WriteRecorder recorder(settings());
    const engine::Vec2 target = support::worldCentre(cell(c.chosen));
    game().tap(target.x, target.y);
    EXPECT_EQ(recorder.writes().size(), 1u) << "the gift is spent and set out in one write";

    EXPECT_FALSE(isGiftSceneShown());
    // Checks that the choice popped exactly back to the first scene, not merely away from the gift
    // scene.
    EXPECT_EQ(game().topScene(), home_);
    for (const auto& [gid, count] : c.ownedAfter) {
        EXPECT_EQ(settings().getInt(keys::giftsOwned(gid)), count) << "gift " << gid;
    }
    for (const auto& [slot, gid] : c.slotsAfter) {
        EXPECT_EQ(settings().getInt(keys::giftInSlot(slot)), gid) << "slot " << slot;
    }
}

// In the first case slot 2 holds gift 6 and gift 4 is chosen: gift 4 drops from 1 to 0, while gift
// 6 stays at 1 instead of rising to 2. The next two show that the same gift may lie in both slots,
// and that choosing what the slot already holds still costs one, from 2 to 1.
INSTANTIATE_TEST_SUITE_P(
    Choices, GiftSelectionTest,
    ::testing::Values(
        SelectionCase{"replacesWithoutRefund",
                      2,
                      {{4, 1}, {6, 1}},
                      {{2, 6}},
                      4,
                      {{4, 0}, {6, 1}},
                      {{1, 0}, {2, 4}}},
        SelectionCase{"sameGiftInBothSlots", 2, {{3, 2}}, {{1, 3}}, 3, {{3, 1}}, {{1, 3}, {2, 3}}},
        SelectionCase{
            "reselectingTheSlotsGiftStillSpends", 1, {{3, 2}}, {{1, 3}}, 3, {{3, 1}}, {{1, 3}}},
        SelectionCase{
            "lastOneSpent", 1, {{7, 1}, {8, 3}}, {}, 7, {{7, 0}, {8, 3}}, {{1, 7}, {2, 0}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GiftSceneTest, ASpentGiftHasNoCellNextTime) {
    skipGuide();
    own({{5, 1}, {6, 1}});
    open(1);
    const engine::Vec2 target = support::worldCentre(cell(5));
    game().tap(target.x, target.y);
    ASSERT_EQ(settings().getInt(keys::giftsOwned(5)), 0);

    // The first choice has popped its scene, so this builds a new one from the counts as they now
    // stand.
    open(2);
    EXPECT_EQ(cellGids(), std::vector<int>{6});
}

TEST_F(GiftSceneTest, AFingerThatSlidesOffACellSelectsNothing) {
    skipGuide();
    own({{2, 1}, {5, 1}});
    open(1);
    const engine::Vec2 start = support::worldCentre(cell(5));
    const VisibleArea area = VisibleArea::current();
    game().engine().touchDown(0, start);
    game().engine().touchMove(0, {area.ox + 5, area.oy + 5});
    game().engine().touchUp(0, {area.ox + 5, area.oy + 5});
    game().step();

    EXPECT_EQ(settings().getInt(keys::giftInSlot(1)), 0);
    EXPECT_EQ(settings().getInt(keys::giftsOwned(5)), 1);
    EXPECT_EQ(game().director().sceneStack().size(), 2u) << "the gift scene stays";
}

TEST_F(GiftSceneTest, ATouchBetweenCellsDoesNothing) {
    skipGuide();
    own({{2, 1}, {5, 1}, {9, 1}});
    open(1);
    // Halfway through the 3-point gap between the first two cells, and below the first row.
    const engine::Rect first = cell(2).boundingBox();
    // The first point is 1.5 points right of the cell, the middle of the 3-point gap. The second
    // is 20 points under it, where a second row would begin if there were more than three gifts.
    const std::vector<engine::Vec2> misses{{first.maxX() + 1.5f, first.midY()},
                                           {first.midX(), first.minY() - 20}};
    for (const engine::Vec2 point : misses) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        game().tap(point.x, point.y);
        EXPECT_TRUE(isGiftSceneShown());
        EXPECT_EQ(settings().getInt(keys::giftInSlot(1)), 0);
    }
    EXPECT_EQ(settings().getInt(keys::giftsOwned(2)), 1);
}

TEST_F(GiftSceneTest, TheCloseButtonLeavesEverythingAsItWas) {
    skipGuide();
    own({{2, 1}});
    // Slot 1 starts filled, so the test would notice if closing cleared it as well as if it spent
    // a gift.
    settings().setInt(keys::giftInSlot(1), 6);
    open(1);
    auto* close = support::find<engine::MenuItemImage>(*scene_);
    ASSERT_NE(close, nullptr);
    const engine::Vec2 centre = support::worldCentre(*close);
    game().tap(centre.x, centre.y);

    EXPECT_EQ(game().topScene(), home_);
    EXPECT_EQ(settings().getInt(keys::giftsOwned(2)), 1);
    EXPECT_EQ(settings().getInt(keys::giftInSlot(1)), 6);
}

// The guide takes the first tap, so the first opening cannot choose by accident.
TEST_F(GiftSceneTest, TheGuideShowsOnTheFirstOpeningOnly) {
    own({{2, 1}});
    open(1);
    ASSERT_EQ(support::findAll<PLHomeGuideView>(*scene_).size(), 1u);
    // The flag is already set while the guide is still showing, before any tap dismisses it.
    EXPECT_TRUE(settings().getBool(keys::kGiftSceneUsed));
    const engine::Vec2 target = support::worldCentre(cell(2));
    // Aimed at a cell on purpose: the tap has to remove the guide without reaching the gift
    // beneath it.
    game().tap(target.x, target.y);
    EXPECT_TRUE(isGiftSceneShown());
    EXPECT_TRUE(support::findAll<PLHomeGuideView>(*scene_).empty());
    EXPECT_EQ(settings().getInt(keys::giftsOwned(2)), 1);

    open(1);
    EXPECT_TRUE(support::findAll<PLHomeGuideView>(*scene_).empty());
}

TEST_F(GiftSceneTest, MissingPicturesAreReportedAndLeftOut) {
    support::PartialAssetTree assets{"fonts", "gift", "string_en.xml"};
    assets.remove("gift/gift5.png");
    GameFixture::Options options;
    options.assetRoot = assets.root();
    boot(options);
    skipGuide();
    own({{5, 1}, {6, 2}});

    ::testing::internal::CaptureStdout();
    open(1);
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(printed.find("Error while loading:'homepage/homepage_bellBG.png'\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Error while loading:'pet/closeButton.png'\n"), std::string::npos)
        << printed;
    EXPECT_EQ(cellGids(), (std::vector<int>{5, 6}));
    EXPECT_EQ(cell(5).getGiftSprite(), nullptr);
    ASSERT_NE(cell(5).getCountLabel(), nullptr);
    EXPECT_EQ(cell(5).getCountLabel()->string(), "x1");
    EXPECT_NE(cell(6).getGiftSprite(), nullptr);
}

}  // namespace
}  // namespace pl
