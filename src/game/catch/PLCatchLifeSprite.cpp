/*
 * Draws a bar from a back picture, a fill stretched to the hit count and a name label.
 * initWithLifeTotal sets the sizes before it adds the parts, which are laid out from them;
 * changeByHitCount then stores the count and resizes the fill. The count does not depend on the
 * pictures.
 */
#include "game/catch/PLCatchLifeSprite.h"

#include "engine/nodes/Label.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/VisibleArea.h"

#include <algorithm>

namespace pl {

namespace {

constexpr const char* kBarBackPicture = "catch/catchLife.png";
constexpr const char* kBarFillPicture = "catch/catchLifeChange.png";
constexpr engine::Vec2 kFillOrigin{3, 3.4f};
constexpr engine::Vec2 kNameOrigin{5, 4};
constexpr float kNameFontSize = 7;
constexpr engine::Color3B kNameColour{255, 255, 255};

}  // namespace

std::shared_ptr<PLCatchLifeSprite> PLCatchLifeSprite::create() {
    return std::make_shared<PLCatchLifeSprite>();
}

bool PLCatchLifeSprite::initWithLifeTotal(int lifeTotal, std::string_view name) {
    lifeTotal_ = lifeTotal;
    lifeCount_ = 0;
    barWidth_ = VisibleArea::current().w / 2;
    barHeight_ = 13;
    setContentSize({barWidth_, barHeight_});
    addBarBack();
    addBarFill();
    addNameLabel(name);
    return true;
}

void PLCatchLifeSprite::changeByHitCount(int hitCount) {
    if (lifeCount_ >= lifeTotal_) return;
    // hitCount is a running total that replaces the old count, not a step to add; 25 hits on a
    // total of 20 are kept as 20.
    lifeCount_ = std::min(hitCount, lifeTotal_);
    resizeFill();
}

void PLCatchLifeSprite::addBarBack() {
    barBack_ = placePicture(*this, kBarBackPicture, {0, 0}, {barWidth_, barHeight_}, 10, {0, 0});
}

void PLCatchLifeSprite::addBarFill() {
    auto fill = engine::Sprite::create(kBarFillPicture);
    if (!fill) return;
    fill->setAnchorPoint({0, 0});
    fill->setPosition(kFillOrigin);
    barFill_ = fill.get();
    addChild(std::move(fill), 10);
    resizeFill();
}

void PLCatchLifeSprite::addNameLabel(std::string_view name) {
    auto label = engine::Label::createWithTTF(name, kGameFont, kNameFontSize);
    if (!label) return;
    label->setAnchorPoint({0, 0});
    label->setPosition(kNameOrigin);
    label->setColor(kNameColour);
    nameLabel_ = label.get();
    addChild(std::move(label), 20);
}

void PLCatchLifeSprite::resizeFill() {
    if (!barFill_) return;
    // Floating-point steps, so that a full bar ends just inside the frame whatever the total.
    const float step = lifeTotal_ > 0 ? (barWidth_ - 4) / static_cast<float>(lifeTotal_) : 0;
    // A bar 160 wide with a total of 20 has a step of 7.8, so a full fill is 156 wide and ends at
    // 159, counted from its x of 3. A total of 0 gives an empty fill.
    barFill_->setContentSize(
        {std::max(0.0f, step * static_cast<float>(lifeCount_)), barHeight_ - 5});
}

}  // namespace pl
