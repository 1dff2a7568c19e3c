#include "game/book/PLCatBookItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "game/catalogue/InfoDict.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/ButtonSound.h"
#include "game/shell/CollectionCell.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace pl {
namespace {

constexpr const char* kHiddenCat = "catbook/catbookQout.png";
constexpr const char* kBookIcon = "catbook/catbookBook.png";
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
    return cell::side();
}

bool PLCatBookItem::hasStoryPicture(std::string_view pid) {
    // The pid is compared as text, so "3" matches but "03" would not.
    return std::find(kStoryCats.begin(), kStoryCats.end(), pid) != kStoryCats.end();
}

bool PLCatBookItem::initWithDictionary(const InfoDict& pet) {
    const std::string& pid = pet.stringValue("pid");
    const bool collected = platform::services().settings().getBool(keys::catCollected(pid));
    const float c = cellSize();

    catSprite = placePicture(*this, collected ? pet.stringValue("petURL") : kHiddenCat, {10, 0},
                             {c - 15, c - 15}, 10, {0, 0});
    // With the anchor in the middle, the position PLBookScene sets is the cell's centre.
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({c, c});

    // In a cell of side 100 the button takes 4.5 + 15 / 2 = 12 units of the strip, which leaves 88
    // for the name.
    const bool withBookButton = collected && hasStoryPicture(pid);
    // The book button sits in the strip's right end; the name is centred in the rest.
    const float nameWidth = withBookButton ? c - kBookIconReach : c;
    cell::addFrameAndName(*this, c, localizedField(pet, "petName"), {nameWidth, kNameHeight});
    if (withBookButton) addBookButton(c);
    return true;
}

void PLCatBookItem::addBookButton(float c) {
    auto open = withButtonSound([this] { onTouchCatItemAction(); });
    auto button = engine::MenuItemImage::create(
        kBookIcon, kBookIcon, [open = std::move(open)](engine::MenuItem&) { open(); });
    if (button) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({kBookIconSide, kBookIconSide});
        button->setPosition({c - kBookIconCentreInset, c - 5.5f});
        button->setMinimumTouchSize(kMinimumTouchSize);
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
