#include "game/book/PLCatBookItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "game/catalogue/InfoDict.h"
#include "game/gift/CellNameLabel.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/GameStyle.h"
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
constexpr const char* kBookIcon = "catbook/catbookBook.png";
constexpr engine::Color4F kCellBeige{0.96f, 0.8745f, 0.7215f, 1.0f};
constexpr engine::Color4F kBlack{0, 0, 0, 1};
constexpr engine::Color4F kWhite{1, 1, 1, 1};
constexpr engine::Color4F kNoBorder{0, 0, 0, 0};
constexpr float kNameHeight = 15;
constexpr float kBookIconSide = 15;
constexpr float kBookIconCentreInset = 4.5f;
// How far into the name strip the book button reaches from the cell's right edge.
constexpr float kBookIconReach = kBookIconCentreInset + kBookIconSide / 2;
// The cats whose story has a picture.
constexpr std::array<std::string_view, 5> kStoryCats{"1", "3", "4", "7", "8"};

}  // namespace

std::shared_ptr<PLCatBookItem> PLCatBookItem::create() {
    return std::make_shared<PLCatBookItem>();
}

float PLCatBookItem::cellSize() {
    return (VisibleArea::current().w - 12) / 3;
}

bool PLCatBookItem::hasStoryPicture(std::string_view pid) {
    return std::find(kStoryCats.begin(), kStoryCats.end(), pid) != kStoryCats.end();
}

bool PLCatBookItem::initWithDictionary(const InfoDict& pet) {
    const std::string& pid = pet.stringValue("pid");
    const bool collected = platform::services().settings().getBool(keys::catCollected(pid));
    const float c = cellSize();

    auto picture = engine::Sprite::create(collected ? pet.stringValue("petURL") : kHiddenCat);
    if (picture) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition({10, 0});
        picture->setContentSize({c - 15, c - 15});
        catSprite = picture.get();
        addChild(std::move(picture), 10);
    }
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({c, c});

    const bool withBookButton = collected && hasStoryPicture(pid);
    addNameLabel(pet, c, withBookButton);
    addFrame(c);
    if (withBookButton) addBookButton(c);
    return true;
}

void PLCatBookItem::addNameLabel(const InfoDict& pet, float c, bool withBookButton) {
    // The book button sits in the strip's right end; the name is centred in the rest.
    const float width = withBookButton ? c - kBookIconReach : c;
    auto name = cellNameLabel(localizedField(pet, "petName"), {width, kNameHeight});
    if (!name) return;
    name->setAnchorPoint({0, 1});
    name->setPosition({0, c});
    name->setColor(kTextColour);
    addChild(std::move(name), 20);
}

// A beige square with a thin black border, and the white panel the cat stands on.
void PLCatBookItem::addFrame(float c) {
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

void PLCatBookItem::addBookButton(float c) {
    auto button = engine::MenuItemImage::create(
        kBookIcon, kBookIcon, [this](engine::MenuItem&) { onTouchCatItemAction(); });
    if (button) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({kBookIconSide, kBookIconSide});
        button->setPosition({c - kBookIconCentreInset, c - 5.5f});
    }
    auto menu = engine::Menu::create(std::move(button));
    menu->setPosition({0, 0});
    addChild(std::move(menu), 100);
}

void PLCatBookItem::onTouchCatItemAction() {
    engine::log("tag->" + std::to_string(tag()));
    auto detail = PLGiftDetailView::create();
    if (!detail) return;
    detail->initDetailViewWithGid(std::to_string(tag()));
    engine::Director::get().pushScene(std::move(detail));
}

}  // namespace pl
