#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLBookScene.h"
#include "game/book/PLCatBookItem.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pl {
namespace {

// Both ends are included: pidRange(1, 9) gives nine pids. A first above last gives an empty list.
std::vector<int> pidRange(int first, int last) {
    std::vector<int> pids;
    for (int pid = first; pid <= last; ++pid) pids.push_back(pid);
    return pids;
}

// The first list is taken by value, so the insertion changes only this function's copy. Order is
// kept and duplicates are not removed.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cat book opened over an empty home scene, as the home page's book button does it.
class BookSceneTest : public ::testing::Test {
protected:
    BookSceneTest() { home_ = game_.engine().runScene().get(); }

    // Sets flags and clears none, so several calls add up. Cats that are not named stay as the
    // fixture's settings have them.
    void collect(const std::vector<int>& pids) {
        for (int pid : pids)
            game_.settings().setBool(keys::catCollected(std::to_string(pid)), true);
    }
    // Marks the book as used before, which keeps PLHomeGuideView out of the opened scene; the last
    // test checks that effect.
    void skipGuide() { game_.settings().setBool(keys::kCatBookUsed, true); }

    // Each call makes a new scene and replaces book_, so pointers to cells or thumbnails of an
    // earlier book must not be used after it.
    PLBookScene& open() {
        book_ = PLBookScene::createScene();
        EXPECT_NE(book_, nullptr);
        game_.director().pushScene(book_);
        game_.step();
        return *book_;
    }

    std::vector<PLCatBookItem*> cells() const {
        return support::findAll<PLCatBookItem>(book_->getCellArea()->innerContainer());
    }
    // A cell's tag is its pid. The pid must have a cell in the grid; EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    PLCatBookItem& cell(int pid) const {
        auto* found =
            dynamic_cast<PLCatBookItem*>(book_->getCellArea()->innerContainer().childByTag(pid));
        EXPECT_NE(found, nullptr) << "no cell for pid " << pid;
        return *found;
    }
    // Gives one entry for each toast, with an empty text for one that has no label, so comparing
    // the whole list checks the number of toasts as well.
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const PLToast* toast : support::findAll<PLToast>(*book_)) {
            texts.push_back(toast->textLabel() ? toast->textLabel()->string() : "");
        }
        return texts;
    }

    support::GameFixture game_;
    engine::Node* home_ = nullptr;
    std::shared_ptr<PLBookScene> book_;
};

TEST_F(BookSceneTest, EveryCatalogueEntryHasACellInCatalogueOrder) {
    skipGuide();
    open();
    const std::vector<InfoDict> pets = petDictionaryArrayLevel1();
    const std::vector<PLCatBookItem*> shown = cells();
    // The loop pairs cell i with catalogue record i, so the count is settled first. Pids 1 to 25
    // are enough to open all pages, so some of the 27 cells belong to no page.
    ASSERT_EQ(shown.size(), 27u);

    const VisibleArea area = VisibleArea::current();
    // Three columns have four gaps of 3 points, 12 in all. A visible width of 180 gives cells of
    // 56.
    const float c = (area.w - 12) / 3;
    // 27 cells make nine rows, each taking c + 3. The factor 10.5 leaves one and a half rows free
    // below the last one. With c = 56 the height is 2 + 59 x 10.5 = 621.5, of which the rows take
    // 531.
    const float contentHeight = 2 + (c + 3) * 10.5f;
    EXPECT_FLOAT_EQ(book_->getCellArea()->innerContainerSize().height, contentHeight);
    EXPECT_FLOAT_EQ(book_->getCellArea()->innerContainerSize().width, area.w);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const PLCatBookItem& item = *shown[i];
        EXPECT_EQ(item.tag(), pets[i].intValue("pid"));
        EXPECT_EQ(item.localZOrder(), 20);
        const int col = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        // Positions are cell centres. With c = 56 the columns lie at 31, 90 and 149, and the last
        // cell ends at 177, 3 points before the right edge at 180.
        EXPECT_FLOAT_EQ(item.position().x, (col + 1) * 3 + col * c + c / 2);
        // Rows count downwards while y grows upwards, so each row is taken off the content height.
        // The first centre lies 3 + c / 2 below the top.
        EXPECT_FLOAT_EQ(item.position().y, contentHeight - c / 2 - row * c - (row + 1) * 3);
        EXPECT_EQ(item.contentSize(), engine::Size(c, c));
    }
}

TEST_F(BookSceneTest, CellsShowCollectedCatsAndTheHiddenCatOtherwiseWithTheNameAlways) {
    skipGuide();
    // One cat is collected and the next is not, so a single opening shows both kinds of cell.
    collect({4});
    open();
    ASSERT_NE(cell(4).getCatSprite(), nullptr);
    EXPECT_EQ(cell(4).getCatSprite()->pictureName(), "pet/cat3D.png");
    ASSERT_NE(cell(5).getCatSprite(), nullptr);
    EXPECT_EQ(cell(5).getCatSprite()->pictureName(), "catbook/catbookQout.png");
    auto* name = support::find<engine::Label>(cell(5));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), "Pudding");
}

// The cats collected before the book opens and the state expected of pages 1 to 3. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct PageCase {
    const char* name;
    std::vector<int> collected;
    bool open1, open2, open3;
};

class BookPagesTest : public BookSceneTest, public ::testing::WithParamInterface<PageCase> {};

// A page opens when every cat of its group is collected, whatever the other groups hold.
TEST_P(BookPagesTest, APageOpensWithItsWholeGroup) {
    skipGuide();
    collect(GetParam().collected);
    open();
    const bool expected[] = {GetParam().open1, GetParam().open2, GetParam().open3};
    const VisibleArea area = VisibleArea::current();
    // Up to a width of 220 the thumbnails grow with the screen and d is 2.5; above that they stay
    // at 70 and the gaps grow. At 360, d = (360 - 210) / 4 = 37.5, which puts the centres at 72.5,
    // 180 and 287.5.
    const float e = std::min((area.w - 10) / 3, 70.0f);
    const float d = (area.w - 3 * e) / 4;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(book_->isPageOpen(page), expected[page - 1]);
        const engine::Sprite* thumbnail = book_->getPageSprite(page);
        ASSERT_NE(thumbnail, nullptr);
        // A closed page shows the same picture as a cat that has not been collected.
        EXPECT_EQ(thumbnail->pictureName(), expected[page - 1]
                                                ? PLBookPreview::pagePicture(page)
                                                : std::string("catbook/catbookQout.png"));
        const engine::Rect box = thumbnail->boundingBox();
        EXPECT_NEAR(box.size.width, e, 1e-4);
        EXPECT_NEAR(box.size.height, e * 0.64125f, 1e-4);
        EXPECT_NEAR(box.midX(), area.ox + page * d + (2 * page - 1) * e / 2, 1e-4);
        EXPECT_NEAR(box.maxY(), area.oy + area.h - 30, 1e-4);
        // Gives 50, 51 and 52, above the cells' 20, so the grid scrolls behind the thumbnails.
        EXPECT_EQ(thumbnail->localZOrder(), 49 + page);
    }
}

// The groups are pids 1 to 9, 10 to 17 and 18 to 25. Each is tried alone, and then each lacks one
// cat at its border, 9, 17 or 18, while the others are full. A border moved by one pid would fail
// at least one case.
INSTANTIATE_TEST_SUITE_P(
    Groups, BookPagesTest,
    ::testing::Values(PageCase{"none", {}, false, false, false},
                      PageCase{"firstGroup", pidRange(1, 9), true, false, false},
                      PageCase{"secondGroup", pidRange(10, 17), false, true, false},
                      PageCase{"thirdGroup", pidRange(18, 25), false, false, true},
                      PageCase{"allButTheLastOfTheFirst", joined(pidRange(1, 8), pidRange(10, 25)),
                               false, true, true},
                      PageCase{"allButTheLastOfTheSecond",
                               joined(pidRange(1, 16), pidRange(18, 25)), true, false, true},
                      PageCase{"allButTheFirstOfTheThird",
                               joined(pidRange(1, 17), pidRange(19, 25)), true, true, false},
                      PageCase{"everyCat", pidRange(1, 25), true, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

enum class Outcome { Preview, Toast, Nothing };

// previewPage is read only when the outcome is Preview; the other cases give 0. With endElsewhere
// the finger is lifted away from where it went down.
struct ThumbnailTouchCase {
    const char* name;
    std::vector<int> collected;
    std::optional<int> beginOnPage;  // none: between the first two thumbnails
    bool endElsewhere;
    Outcome outcome;
    int previewPage;
};

class BookThumbnailTouchTest : public BookSceneTest,
                               public ::testing::WithParamInterface<ThumbnailTouchCase> {};

// A thumbnail is pressed like a button: an open page opens, a closed one says why, and a finger
// that slides off before lifting does neither.
TEST_P(BookThumbnailTouchTest, ATapOnAThumbnailActsOnItsPage) {
    const ThumbnailTouchCase& c = GetParam();
    skipGuide();
    collect(c.collected);
    open();
    engine::Vec2 start;
    if (c.beginOnPage) {
        start = support::worldCentre(*book_->getPageSprite(*c.beginOnPage));
    } else {
        const engine::Rect first = book_->getPageSprite(1)->boundingBox();
        const engine::Rect second = book_->getPageSprite(2)->boundingBox();
        start = {(first.maxX() + second.minX()) / 2, first.midY()};
    }
    const VisibleArea area = VisibleArea::current();
    const engine::Vec2 end = c.endElsewhere ? engine::Vec2{area.ox + 10, area.oy + 10} : start;
    game_.engine().touchDown(0, start);
    game_.engine().touchUp(0, end);
    game_.step();

    auto* preview = dynamic_cast<PLBookPreview*>(game_.topScene());
    switch (c.outcome) {
        case Outcome::Preview:
            ASSERT_NE(preview, nullptr);
            ASSERT_NE(preview->getPageSprite(), nullptr);
            EXPECT_EQ(preview->getPageSprite()->pictureName(),
                      PLBookPreview::pagePicture(c.previewPage));
            EXPECT_TRUE(toastTexts().empty());
            break;
        case Outcome::Toast:
            EXPECT_EQ(game_.topScene(), book_.get());
            EXPECT_EQ(toastTexts(), std::vector<std::string>{textForKey("needCatToLockOutText")});
            break;
        case Outcome::Nothing:
            EXPECT_EQ(game_.topScene(), book_.get());
            EXPECT_TRUE(toastTexts().empty());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, BookThumbnailTouchTest,
    ::testing::Values(
        ThumbnailTouchCase{"openPage", pidRange(1, 9), 1, false, Outcome::Preview, 1},
        ThumbnailTouchCase{"openPageEndedElsewhere", pidRange(10, 17), 2, true, Outcome::Nothing,
                           0},
        ThumbnailTouchCase{"secondPage", pidRange(10, 17), 2, false, Outcome::Preview, 2},
        ThumbnailTouchCase{"closedPage", pidRange(1, 9), 3, false, Outcome::Toast, 0},
        ThumbnailTouchCase{"closedPageEndedElsewhere", {}, 1, true, Outcome::Nothing, 0},
        ThumbnailTouchCase{"betweenThumbnails", pidRange(1, 25), std::nullopt, false,
                           Outcome::Nothing, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BookSceneTest, TheLockedPageToastIsSmallShortAndOnTop) {
    skipGuide();
    open();
    const engine::Vec2 centre = support::worldCentre(*book_->getPageSprite(2));
    game_.tap(centre.x, centre.y);
    auto* toast = support::find<PLToast>(*book_);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->localZOrder(), kToastZ);
    ASSERT_NE(toast->textLabel(), nullptr);
    EXPECT_FLOAT_EQ(toast->textLabel()->style().size, 8);
    game_.advance(2.2);
    EXPECT_EQ(support::find<PLToast>(*book_), nullptr);
}

struct BookButtonCase {
    int pid;
    bool collected;
    bool hasButton;
};

class BookButtonTest : public BookSceneTest,
                       public ::testing::WithParamInterface<BookButtonCase> {};

// Only collected cats with a story picture carry the book button.
TEST_P(BookButtonTest, CollectedStoryCatsCarryTheBookButton) {
    // An uncollected case leaves the settings alone. Pid 3 is tried both ways, so its button
    // depends on the flag, while pids 2 and 18 have none even when collected.
    const BookButtonCase& c = GetParam();
    skipGuide();
    if (c.collected) collect({c.pid});
    open();
    auto* button = support::find<engine::MenuItemImage>(cell(c.pid));
    EXPECT_EQ(button != nullptr, c.hasButton);
    // Where a button was expected but is missing, the check above has already recorded the
    // failure; the rest needs a button to look at.
    if (!button) return;
    EXPECT_EQ(button->pictureName(), "catbook/catbookBook.png");
    EXPECT_EQ(button->contentSize(), engine::Size(15, 15));
    const float side = PLCatBookItem::cellSize();
    // Measured back from the cell's top right corner: a side of 56 gives the position (51.5,
    // 50.5).
    EXPECT_FLOAT_EQ(button->position().x, side - 4.5f);
    EXPECT_FLOAT_EQ(button->position().y, side - 5.5f);
}

INSTANTIATE_TEST_SUITE_P(Cats, BookButtonTest,
                         ::testing::Values(BookButtonCase{3, true, true},
                                           BookButtonCase{2, true, false},
                                           BookButtonCase{3, false, false},
                                           BookButtonCase{8, true, true},
                                           BookButtonCase{18, true, false}),
                         [](const auto& param) {
                             return "pid" + std::to_string(param.param.pid) +
                                    (param.param.collected ? "Collected" : "Hidden");
                         });

TEST_F(BookSceneTest, TheBookButtonOpensTheCatsStoryPicture) {
    skipGuide();
    collect({3});
    open();
    auto* button = support::find<engine::MenuItemImage>(cell(3));
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = support::worldCentre(*button);
    game_.tap(centre.x, centre.y);

    auto* detail = dynamic_cast<PLGiftDetailView*>(game_.topScene());
    ASSERT_NE(detail, nullptr);
    auto* scroller = support::find<engine::ScrollView>(*detail);
    ASSERT_NE(scroller, nullptr);
    // The search starts inside the scroller, so a sprite elsewhere in the detail view cannot be
    // taken for the story picture.
    auto* picture = support::find<engine::Sprite>(scroller->innerContainer());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureName(), "story/story3.jpg");
}

// The cells scroll up behind the thumbnails; a book button hidden there must leave the tap to
// the thumbnail.
TEST_F(BookSceneTest, ABookButtonScrolledBehindAThumbnailTakesNoTap) {
    skipGuide();
    // These cats give cell 1 its book button but leave page 3 closed, so the button and the
    // thumbnail answer a tap in different ways.
    collect(pidRange(1, 9));
    open();
    auto* button = support::find<engine::MenuItemImage>(cell(1));
    ASSERT_NE(button, nullptr);
    const engine::Rect thumbnail = book_->getPageSprite(3)->boundingBox();
    const engine::Vec2 target{thumbnail.maxX() - 5, thumbnail.minY() + 5};
    const engine::Vec2 shown = support::worldCentre(*button);
    // Scrolling moves the button only up and down, so it must already share the target's x. On a
    // narrow screen both lie 7.5 points from the right edge: 2.5 + 5 for the thumbnail, 3 + 4.5
    // for the button.
    ASSERT_FLOAT_EQ(shown.x, target.x);
    // The grid has not been scrolled yet, so the offset is the whole distance the button has to
    // rise to reach the target.
    book_->getCellArea()->jumpToOffset(target.y - shown.y);
    game_.step();
    ASSERT_NEAR(support::worldCentre(*button).y, target.y, 1e-3);

    game_.tap(target.x, target.y);
    EXPECT_EQ(game_.topScene(), book_.get());
    // The toast shows that the tap did reach the closed page's thumbnail and was not merely lost.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{textForKey("needCatToLockOutText")});

    // With the grid back at the top the same button must work, which proves that its place behind
    // the thumbnail was what kept it from the first tap. Its centre is read again because it has
    // moved.
    book_->getCellArea()->scrollToTop();
    game_.step();
    const engine::Vec2 back = support::worldCentre(*button);
    game_.tap(back.x, back.y);
    EXPECT_NE(dynamic_cast<PLGiftDetailView*>(game_.topScene()), nullptr);
}

TEST_F(BookSceneTest, TheGuideShowsOnTheFirstOpeningOnly) {
    open();
    EXPECT_EQ(support::findAll<PLHomeGuideView>(*book_).size(), 1u);
    // Opening the book sets the flag itself; the test does not. The second opening relies on it.
    EXPECT_TRUE(game_.settings().getBool(keys::kCatBookUsed));
    game_.director().popScene();
    game_.step();
    open();
    EXPECT_TRUE(support::findAll<PLHomeGuideView>(*book_).empty());
}

}  // namespace
}  // namespace pl
