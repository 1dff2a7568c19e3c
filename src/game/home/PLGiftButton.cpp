/*
 * Shows one gift slot, with the saved gift drawn smaller over a placeholder, and pushes the gift
 * scene for that slot when tapped. The slot number has to be read first, since it decides the
 * button's place, the settings key and what the gift scene is told.
 */
#include "game/home/PLGiftButton.h"

#include "engine/scene/Director.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/gift/PLGiftScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

std::shared_ptr<PLGiftButton> PLGiftButton::create() {
    return std::make_shared<PLGiftButton>();
}

bool PLGiftButton::initWithDictionary(const InfoDict& info) {
    gbid_ = info.intValue("gbid");
    placeAt(slotCorner(VisibleArea::current(), gbid_));
    const int gid = platform::services().settings().getInt(keys::giftInSlot(gbid_));
    addPicture(kPlaceholderPicture, kSide);
    // 0 stands for an empty slot, which shows the placeholder alone.
    if (gid != 0) {
        const std::string picture = giftDicDataWithGid(gid).stringValue("gPicture");
        if (!picture.empty()) addPicture(picture, kShownItemSide);
    }
    installTouchHandler();
    return true;
}

void PLGiftButton::onButtonAction() {
    platform::services().analytics().event("GiftButtonClick");
    auto scene = PLGiftScene::createScene();
    if (!scene) return;
    scene->initWithShowGbid(gbid_);
    engine::Director::get().pushScene(std::move(scene));
}

}  // namespace pl
