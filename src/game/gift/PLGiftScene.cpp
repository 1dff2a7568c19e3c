/*
 * Builds the scene for choosing a gift in two steps: createScene adds the guide and the decor,
 * then initWithShowGbid adds the cells from the saved counts. The scene does not handle taps on
 * gifts itself; each cell gets the slot number and does the spending and the closing.
 */
#include "game/gift/PLGiftScene.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/gift/PLGiftShowItem.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <string>
#include <string_view>

namespace pl {
namespace {

// Two lines on standard output for a resource the scene could not build.
void reportMissing(std::string_view file) {
    engine::logStdout("Error while loading:'" + std::string(file) + "'\n");
    engine::logStdout(
        "Check the file is in the asset tree; its name may need the resources folder in front "
        "of it.\n");
}

}  // namespace

std::shared_ptr<PLGiftScene> PLGiftScene::createScene() {
    auto scene = std::make_shared<PLGiftScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

// A missing picture or font is reported or passed over and the rest is still built, so the result
// is true.
bool PLGiftScene::init() {
    addFirstUseGuide();
    addDecor();
    return true;
}

void PLGiftScene::addFirstUseGuide() {
    auto guide = PLHomeGuideView::createOnFirstVisit(keys::kGiftSceneUsed);
    if (!guide) return;
    // The guide's coordinates start at the visible origin already.
    const VisibleArea area = VisibleArea::current();
    // With a visible height of 480 and c at 100 the second point is (50, 350), close to the lower
    // edge of the first cell, which runs from 447 down to 347.
    const float c = PLGiftShowItem::cellSize();
    guide->initWithText("giftGuideText", {area.w * 0.5f, area.h - 50 - c - 20},
                        {c * 0.5f, area.h - 30 - c});
    addChild(std::move(guide), kOverlayZ);
}

void PLGiftScene::addDecor() {
    const std::string title = textForKey("giftSceneName");
    addChild(decor::whiteBackdrop(), 0);

    if (auto background = decor::bellBackground()) {
        addChild(std::move(background), 1);
    } else {
        reportMissing(decor::kBellBackgroundPicture);
    }
    if (auto label = decor::sceneTitle(title)) {
        addChild(std::move(label), 100);
    } else {
        reportMissing(kGameFont);
    }
    auto menu =
        decor::closeButton(decor::kCloseButtonPicture, {8, 8}, [this] { onCloseBtnAction(); });
    // A menu without a usable button is reported but still added.
    if (!menu || !decor::hasUsableButton(*menu)) reportMissing(decor::kCloseButtonPicture);
    if (menu) addChild(std::move(menu), 30);
}

void PLGiftScene::initWithShowGbid(int gbid) {
    auto& settings = platform::services().settings();
    // Counts the cells made, not the gifts read: if only the second and fifth gifts are owned,
    // they get positions 0 and 1.
    int index = 0;
    for (const InfoDict& gift : giftDictionaryArray()) {
        const int gid = gift.intValue("gid");
        const int owned = settings.getInt(keys::giftsOwned(gid));
        if (owned <= 0) continue;
        auto cell = PLGiftShowItem::create();
        cell->initWithDictionary(gift, index, PLGiftShowTypeSelect, owned);
        cell->initGBID(gbid);
        // The tag has to be the gid, because the cell writes its tag into the home slot when it is
        // chosen.
        addChild(std::move(cell), 20, gid);
        ++index;
    }
}

void PLGiftScene::onCloseBtnAction() {
    engine::Director::get().popScene();
}

}  // namespace pl
