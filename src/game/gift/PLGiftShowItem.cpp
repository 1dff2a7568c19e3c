#include "game/gift/PLGiftShowItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "game/catalogue/InfoDict.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/CollectionCell.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/SavedNumbers.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"
#include "platform/SettingsBatch.h"

#include <string>

namespace pl {
namespace {

constexpr float kNameHeight = 20;
constexpr float kGap = 3;
constexpr float kGridTop = 30;
constexpr float kCountSize = 11;

}  // namespace

std::shared_ptr<PLGiftShowItem> PLGiftShowItem::create() {
    return std::make_shared<PLGiftShowItem>();
}

float PLGiftShowItem::cellSize() {
    return cell::side();
}

bool PLGiftShowItem::initWithDictionary(const InfoDict& gift, int index, PLGiftShowType type,
                                        int count) {
    showType = type;
    gid = gift.intValue("gid");
    const float c = cellSize();
    addPicture(gift, c);

    const VisibleArea area = VisibleArea::current();
    // Index 4 gives column 1 and row 1. With c at 100 the cell's top left corner is then 106 right
    // of the visible edge and 136 below the top: 30 for the grid's top, 100 for one row and two
    // gaps of 3.
    const int col = index % 3;
    const int row = index / 3;
    setAnchorPoint({0, 1});
    setContentSize({c, c});
    setPosition({area.ox + col * c + (col + 1) * kGap,
                 area.oy + area.h - kGridTop - row * c - (row + 1) * kGap});

    cell::addFrameAndName(*this, c, localizedField(gift, "gName"), {c, kNameHeight});
    addCountLabel(count, c);
    listenToTouches();
    return true;
}

void PLGiftShowItem::initGBID(int slot) {
    gbid = slot;
}

void PLGiftShowItem::addPicture(const InfoDict& gift, float c) {
    giftSprite =
        placePicture(*this, gift.stringValue("gPicture"), {10, 2}, {c - 20, c - 20}, 10, {0, 0});
}

void PLGiftShowItem::addCountLabel(int count, float c) {
    // "x3": how many are owned, as a shop's shelf says it.
    auto label = engine::Label::createWithTTF("x" + std::to_string(count), kGameFont, kCountSize);
    if (!label) return;
    label->setAnchorPoint({1, 0.5f});
    label->setPosition({c - 3, 9});
    label->setColor(kTextColour);
    countLabel = label.get();
    cell::addTagBehind(*this, *label);
    addChild(std::move(label), 50);
}

void PLGiftShowItem::listenToTouches() {
    makePressable(*this, [this] { onTouchEnded(); });
}

void PLGiftShowItem::onTouchEnded() {
    switch (showType) {
        case PLGiftShowTypeSelect:
            selectGift();
            break;
        case PLGiftShowTypeStory:
            openStory();
            break;
    }
}

// Spends one of the gift and sets it out; whatever lay in the slot before is not given back.
void PLGiftShowItem::selectGift() {
    engine::log("PLGiftShowTypeSelect");
    const platform::SettingsBatch setOut(platform::services().settings());
    // Spending the last one brings the count to 0, and the gift scene then makes no cell for this
    // gift on the next visit.
    addToSavedInt(keys::giftsOwned(gid), -1);
    platform::services().settings().setInt(keys::giftInSlot(gbid), tag());
    engine::Director::get().popScene();
}

void PLGiftShowItem::openStory() {
    engine::log("PLGiftShowTypeStory");
    auto detail = PLGiftDetailView::create();
    if (!detail) return;
    detail->initDetailViewWithGid(std::to_string(tag()));
    engine::Director::get().pushScene(std::move(detail));
}

}  // namespace pl
