#include "game/cooking/PLCookFoodView.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/time/ScaleTo.h"
#include "game/catalogue/InfoDict.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

namespace {

constexpr float kRowHeight = 40;
// Two more than the row height, which leaves a gap of 2 points between bars.
constexpr float kRowSpacing = 42;
constexpr float kIconSize = 25;
constexpr float kUnitSize = 18;
constexpr float kIconGrowthPerUnit = 0.05f;
constexpr float kIconScaleSeconds = 0.3f;
constexpr int kIconScaleTag = 1;
constexpr int kUnitsPerLine = 3;
constexpr engine::Color4F kBarColour{0.5098f, 0.6509f, 0.96078f, 1.0f};
constexpr engine::Color4F kClear{0, 0, 0, 0};

enum ChildZ { kBarZ = 1, kIconZ = 10, kLabelZ = 10, kUnitZ = 20 };

// Units fill the bar in two lines of three, the first line on top.
engine::Vec2 unitPosition(int index, float barWidth) {
    const int column = index % kUnitsPerLine;
    const int line = index / kUnitsPerLine;
    // The 94 is 40 points kept free on the left plus three units of 18. A bar of 254 gives a gap
    // of 40 and unit centres at 49, 107 and 165, which leaves two gaps' width free on the right.
    const float gap = (barWidth - 94) / 4;
    const float x = 40 + column * gap + (2 * column + 1) * 9;
    // Two lines of 18 in a height of 40 leave 4 points, shared as 4/3 below, between and above.
    // The centres are therefore 4/3 + 9 = 31/3 and 18 + 4/3 higher, 89/3.
    const float y = line == 0 ? 89.0f / 3.0f : 31.0f / 3.0f;
    return {x, y};
}

}  // namespace

std::shared_ptr<PLCookFoodView> PLCookFoodView::create() {
    return std::make_shared<PLCookFoodView>();
}

PLCookFoodView::PLCookFoodView() = default;
PLCookFoodView::~PLCookFoodView() = default;

bool PLCookFoodView::initWithDictionary(const InfoDict& record, int row) {
    price_ = record.intValue("foodPrice");
    emptyPicture_ = record.stringValue("foodWeightEmpty");
    fullPicture_ = record.stringValue("foodWeightFull");
    boughtUnits_ = 0;

    const VisibleArea area = VisibleArea::current();
    // Five sixths of the visible width: 300 gives 250.
    const float barWidth = area.w / 3 * 2.5f;
    setAnchorPoint({0.5f, 0.5f});
    setPosition({area.ox + area.w / 2, rowCentreY(row)});
    setContentSize({barWidth, kRowHeight});

    addBar(barWidth);
    addIcon(record.stringValue("foodUrl"));
    addNameLabel(record);
    addUnitSprites(barWidth);
    listenForTaps();
    return true;
}

float PLCookFoodView::rowCentreY(int row) {
    const VisibleArea area = VisibleArea::current();
    // The last 20 is half the row height, so the top edge of row 1 lies 100 points below the top
    // of the area. Row 4 is centred 100 + 126 + 20 = 246 below it.
    return area.oy + area.h - 100 - static_cast<float>(row - 1) * kRowSpacing - 20;
}

void PLCookFoodView::addBar(float barWidth) {
    auto bar = engine::PolygonNode::create();
    const engine::Vec2 corners[] = {{0, 0}, {0, kRowHeight}, {barWidth, kRowHeight}, {barWidth, 0}};
    bar->drawPolygon(corners, kBarColour, 0.5f, kClear);
    addChild(bar, kBarZ);
}

void PLCookFoodView::addIcon(const std::string& picture) {
    icon_ = placePicture(*this, picture, {20, 23}, {kIconSize, kIconSize}, kIconZ);
}

void PLCookFoodView::addNameLabel(const InfoDict& record) {
    // Concatenated, not printf-formatted: the name and price are data.
    const std::string text =
        localizedField(record, "foodName") + "($" + record.stringValue("foodPrice") + ")";
    auto label = engine::Label::createWithTTF(text, kGameFont, 6);
    if (!label) return;
    label->setColor(kTextColour);
    label->setPosition({20, 8});
    nameLabel_ = label.get();
    addChild(label, kLabelZ);
}

void PLCookFoodView::addUnitSprites(float barWidth) {
    for (int i = 0; i < kCapacity; ++i) {
        unitSprites_[static_cast<std::size_t>(i)] = placePicture(
            *this, emptyPicture_, unitPosition(i, barWidth), {kUnitSize, kUnitSize}, kUnitZ);
    }
}

void PLCookFoodView::listenForTaps() {
    makePressable(*this, [this] { buyOneUnit(); });
}

engine::Sprite* PLCookFoodView::unitSprite(int index) const {
    if (index < 0 || index >= kCapacity) return nullptr;
    return unitSprites_[static_cast<std::size_t>(index)];
}

void PLCookFoodView::buyOneUnit() {
    auto& settings = platform::services().settings();
    const std::int32_t coins = settings.getInt(keys::kCoins);
    // Null when the row's parent is not a kitchen; a purchase then still goes through, only
    // without the feedback.
    auto* kitchen = dynamic_cast<PLCookingScene*>(parent());
    // Coins are checked before room, so a full row with too few coins reports the missing coins.
    // An exact amount is enough: 20 coins buy a unit at 20 and leave 0.
    if (coins < price_) {
        if (kitchen) {
            kitchen->onFoodClickBlock(false);
            kitchen->onToastAction(textForKey("coinNotEngouthText").c_str());
        }
        return;
    }
    // A full row refuses before taking coins: paying for a unit that cannot be added would
    // only lose the player's coins.
    if (boughtUnits_ >= kCapacity) {
        engine::log("foodFull->" + std::to_string(boughtUnits_));
        return;
    }
    // The new balance must be saved before the kitchen is told, because its coin label rereads the
    // saved value and would otherwise show the old amount.
    settings.setInt(keys::kCoins, coins - price_);
    if (kitchen) kitchen->onFoodClickBlock(true);
    ++boughtUnits_;
    showUnits();
    // The first unit scales the icon to 1.05, the sixth to 1.3.
    scaleIconTo(1 + kIconGrowthPerUnit * static_cast<float>(boughtUnits_));
}

void PLCookFoodView::resetAction() {
    boughtUnits_ = 0;
    showUnits();
    scaleIconTo(1.0f);
}

void PLCookFoodView::showUnits() {
    for (int i = 0; i < kCapacity; ++i) {
        engine::Sprite* unit = unitSprites_[static_cast<std::size_t>(i)];
        if (!unit) continue;
        const std::string& picture = i < boughtUnits_ ? fullPicture_ : emptyPicture_;
        // Only units whose picture changes are touched; the third purchase swaps just the unit at
        // index 2.
        if (unit->pictureName() == picture) continue;
        auto frame = engine::Sprite::pictureFrame(picture);
        // A picture that cannot be loaded leaves the unit with the one it had.
        if (!frame) continue;
        unit->setSpriteFrame(frame);
        // Set again so the unit keeps its 18 points whatever size the new frame has.
        unit->setContentSize({kUnitSize, kUnitSize});
    }
}

void PLCookFoodView::scaleIconTo(float scale) {
    if (!icon_) return;
    // A quick second tap restarts the growth from where the first one had got to, so the icon
    // always ends at the size of the units now bought.
    icon_->stopActionByTag(kIconScaleTag);
    auto action = engine::ScaleTo::create(kIconScaleSeconds, scale);
    action->setTag(kIconScaleTag);
    icon_->runAction(action);
}

}  // namespace pl
