#include "game/gift/PLGiftShowItem.h"

#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "game/catalogue/InfoDict.h"
#include "game/gift/CellNameLabel.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/GameStyle.h"
#include "game/shell/SavedNumbers.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <array>
#include <string>

namespace pl {
namespace {

constexpr engine::Color4F kCellBeige{0.96f, 0.8745f, 0.7215f, 1.0f};
constexpr engine::Color4F kBlack{0, 0, 0, 1};
constexpr engine::Color4F kWhite{1, 1, 1, 1};
constexpr engine::Color4F kNoBorder{0, 0, 0, 0};
constexpr float kNameHeight = 20;
constexpr float kGap = 3;
constexpr float kGridTop = 30;

}  // namespace

std::shared_ptr<PLGiftShowItem> PLGiftShowItem::create() {
    return std::make_shared<PLGiftShowItem>();
}

float PLGiftShowItem::cellSize() {
    return (VisibleArea::current().w - 12) / 3;
}

bool PLGiftShowItem::initWithDictionary(const InfoDict& gift, int index, PLGiftShowType type,
                                        int count) {
    showType = type;
    gid = gift.intValue("gid");
    const float c = cellSize();
    addPicture(gift, c);

    const VisibleArea area = VisibleArea::current();
    const int col = index % 3;
    const int row = index / 3;
    setAnchorPoint({0, 1});
    setContentSize({c, c});
    setPosition({area.ox + col * c + (col + 1) * kGap,
                 area.oy + area.h - kGridTop - row * c - (row + 1) * kGap});

    addNameLabel(gift, c);
    addFrame(c);
    addCountLabel(count, c);
    listenToTouches();
    return true;
}

void PLGiftShowItem::initGBID(int slot) {
    gbid = slot;
}

void PLGiftShowItem::addPicture(const InfoDict& gift, float c) {
    auto picture = engine::Sprite::create(gift.stringValue("gPicture"));
    if (!picture) return;
    picture->setAnchorPoint({0, 0});
    picture->setPosition({10, 2});
    picture->setContentSize({c - 20, c - 20});
    giftSprite = picture.get();
    addChild(std::move(picture), 10);
}

void PLGiftShowItem::addNameLabel(const InfoDict& gift, float c) {
    auto name = cellNameLabel(localizedField(gift, "gName"), {c, kNameHeight});
    if (!name) return;
    name->setAnchorPoint({0, 1});
    name->setPosition({0, c});
    name->setColor(kTextColour);
    addChild(std::move(name), 20);
}

// A beige square with a thin black border, and the white panel the picture stands on.
void PLGiftShowItem::addFrame(float c) {
    auto background = engine::PolygonNode::create();
    const std::array<engine::Vec2, 4> cell{{{0, 0}, {0, c}, {c, c}, {c, 0}}};
    background->drawPolygon(cell, kCellBeige, 0.5f, kBlack);
    addChild(std::move(background), 5);

    auto panel = engine::PolygonNode::create();
    const std::array<engine::Vec2, 4> inner{
        {{2, 4}, {2, c - kNameHeight}, {c - 2, c - kNameHeight}, {c - 2, 4}}};
    panel->drawPolygon(inner, kWhite, 0, kNoBorder);
    addChild(std::move(panel), 5);
}

void PLGiftShowItem::addCountLabel(int count, float c) {
    auto label = engine::Label::createWithTTF(std::to_string(count), kGameFont, 13);
    if (!label) return;
    label->setAnchorPoint({1, 0.5f});
    label->setPosition({c - 3, 9});
    label->setColor(kTextColour);
    countLabel = label.get();
    addChild(std::move(label), 50);
}

void PLGiftShowItem::listenToTouches() {
    // The listener belongs to this cell and goes with it, so it may point back at it.
    auto listener = engine::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [this](const engine::Touch& touch) {
        return parent() &&
               boundingBox().containsPoint(parent()->convertToNodeSpace(touch.location));
    };
    listener->onEnded = [this](const engine::Touch&) { onTouchEnded(); };
    addTouchListener(std::move(listener));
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
