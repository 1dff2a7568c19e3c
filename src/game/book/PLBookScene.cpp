#include "game/book/PLBookScene.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLCatBookItem.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <algorithm>
#include <array>
#include <string>

namespace pl {
namespace {

constexpr const char* kHiddenCat = "catbook/catbookQout.png";
// Height over width of a thumbnail, the same ratio PLBookPreview gives the full page.
constexpr float kPageAspect = 0.64125f;
constexpr float kThumbnailTop = 30;
constexpr float kGap = 3;

struct PageGroup {
    int firstPid;
    int lastPid;
};
// The cats that open each page, bounds included.
constexpr std::array<PageGroup, 3> kPageGroups{{{1, 9}, {10, 17}, {18, 25}}};

float thumbnailWidth(float visibleWidth) {
    // The 10 units are what the three thumbnails leave free for gaps: a width of 200 gives 63.3
    // each, while 480 reaches the cap of 70.
    return std::min((visibleWidth - 10) / 3, 70.0f);
}

}  // namespace

std::shared_ptr<PLBookScene> PLBookScene::createScene() {
    auto scene = std::make_shared<PLBookScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

float PLBookScene::contentHeightFor(int cellCount, float cellSide) {
    // The integer division drops a part-filled row, and the extra 1.5 rows make up for it and
    // leave some space at the end. 25 cells of side 97 give 2 + 100 * (8 + 1.5) = 952, although
    // their nine rows need about 900.
    return 2 + (cellSide + kGap) * (static_cast<float>(cellCount / 3) + 1.5f);
}

bool PLBookScene::isPageOpen(int page) const {
    switch (page) {
        case 1:
            return isPage1Open;
        case 2:
            return isPage2Open;
        case 3:
            return isPage3Open;
        default:
            // This covers 0 as well, the value of touchedPage before the first touch.
            return false;
    }
}

engine::Sprite* PLBookScene::getPageSprite(int page) const {
    switch (page) {
        case 1:
            return pageSprite1;
        case 2:
            return pageSprite2;
        case 3:
            return pageSprite3;
        default:
            return nullptr;
    }
}

bool PLBookScene::init() {
    addFirstUseGuide();
    addDecor();
    readPageStates();
    addThumbnails();
    addCells();
    listenToTouches();
    return true;
}

void PLBookScene::addFirstUseGuide() {
    auto guide = PLHomeGuideView::createOnFirstVisit(keys::kCatBookUsed);
    if (!guide) return;
    guide->initWithText("catBookGuideText");
    addChild(std::move(guide), kOverlayZ);
}

void PLBookScene::addDecor() {
    const std::string title = textForKey("bookSceneName");
    addChild(decor::whiteBackdrop(), 0);
    if (auto background = decor::bellBackground()) addChild(std::move(background), 10);
    if (auto label = decor::sceneTitle(title)) addChild(std::move(label), 100);
    if (auto menu = decor::closeButton(decor::kCloseButtonPicture, {3, 8},
                                       [this] { onCloseBtnAction(); })) {
        addChild(std::move(menu), 30);
    }
}

// A page stays closed while any cat of its group has not been collected.
void PLBookScene::readPageStates() {
    // Pages start open and missing cats close them, so a page with no catalogue cat in its range
    // stays open.
    isPage1Open = isPage2Open = isPage3Open = true;
    // Lets the loop reach the three separate flags by page index.
    std::array<bool*, 3> open{&isPage1Open, &isPage2Open, &isPage3Open};
    auto& settings = platform::services().settings();
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        if (settings.getBool(keys::catCollected(pet.stringValue("pid")))) continue;
        const int pid = pet.intValue("pid");
        for (std::size_t page = 0; page < kPageGroups.size(); ++page) {
            // Both bounds count, so pid 9 closes page 1 and pid 10 closes page 2. A pid outside 1
            // to 25 closes none.
            if (pid >= kPageGroups[page].firstPid && pid <= kPageGroups[page].lastPid) {
                *open[page] = false;
            }
        }
    }
}

void PLBookScene::addThumbnails() {
    const VisibleArea area = VisibleArea::current();
    const float e = thumbnailWidth(area.w);
    const float f = e * kPageAspect;
    // The free width is split into four equal gaps. With a width of 480, e is 70 and d is 67.5, so
    // thumbnail 2 is centred at 2 * 67.5 + 3 * 35 = 240, the middle.
    const float d = (area.w - 3 * e) / 4;
    std::array<engine::Sprite**, 3> fields{&pageSprite1, &pageSprite2, &pageSprite3};
    for (int k = 1; k <= 3; ++k) {
        *fields[k - 1] = placePicture(
            *this, isPageOpen(k) ? PLBookPreview::pagePicture(k) : kHiddenCat,
            {area.ox + k * d + (2 * k - 1) * e / 2, area.oy + area.h - kThumbnailTop - f / 2},
            {e, f}, 49 + k);
    }
}

// Three columns of cells from the top of the scrolling content downwards.
void PLBookScene::addCells() {
    const VisibleArea area = VisibleArea::current();
    // Must match the height used in addThumbnails, or the grid would overlap the thumbnails or
    // leave a wider gap.
    const float f = thumbnailWidth(area.w) * kPageAspect;
    const float c = PLCatBookItem::cellSize();
    const std::vector<InfoDict> pets = petDictionaryArrayLevel1();
    const float contentHeight = contentHeightFor(static_cast<int>(pets.size()), c);

    auto scroller = engine::ScrollView::create(area.size());
    scroller->setBounceEnabled(true);
    scroller->setAnchorPoint({0.5f, 0.5f});
    // Moves the centred view down by the thumbnail row, which puts its top edge 5 units below the
    // thumbnails.
    scroller->setPosition(
        {area.ox + area.w * 0.5f, area.oy + area.h * 0.5f - kThumbnailTop - f - 5});
    scroller->setInnerContainerSize({area.w, contentHeight});

    for (std::size_t i = 0; i < pets.size(); ++i) {
        const int col = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        auto cell = PLCatBookItem::create();
        cell->initWithDictionary(pets[i]);
        // Rows are counted from the top while y grows upwards, hence the subtraction from
        // contentHeight. With c = 97 and a content height of 952, cell 4 is in column 1, row 1,
        // and its centre lies at (151.5, 800.5).
        cell->setPosition({(col + 1) * kGap + col * c + c / 2,
                           contentHeight - c / 2 - row * c - (row + 1) * kGap});
        // The tag carries the pid, which the cell's book button reads back when it is tapped.
        scroller->addChild(std::move(cell), 20, pets[i].intValue("pid"));
    }
    // Taken before the move below, which leaves scroller empty.
    cellArea = scroller.get();
    addChild(std::move(scroller), 10);
}

// Each thumbnail is pressed like a button.
void PLBookScene::listenToTouches() {
    for (int page = 1; page <= 3; ++page) {
        engine::Sprite* thumbnail = getPageSprite(page);
        if (!thumbnail) continue;
        makePressable(*thumbnail, [this, page] {
            touchedPage = page;
            onPageAction();
        });
    }
}

void PLBookScene::onPageAction() {
    if (isPageOpen(touchedPage)) {
        auto preview = PLBookPreview::create();
        if (!preview || !preview->initWithIndex(touchedPage)) return;
        engine::Director::get().pushScene(std::move(preview));
        return;
    }
    PLToast::show(*this, textForKey("needCatToLockOutText"), 8, 2.0f);
}

void PLBookScene::onCloseBtnAction() {
    engine::Director::get().popScene();
}

}  // namespace pl
