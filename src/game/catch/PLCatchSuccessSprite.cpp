#include "game/catch/PLCatchSuccessSprite.h"

#include "engine/input/PressListener.h"
#include "engine/nodes/Label.h"
#include "engine/time/DelayTime.h"
#include "engine/time/FadeIn.h"
#include "engine/time/FadeOut.h"
#include "engine/time/MoveTo.h"
#include "engine/time/RemoveSelf.h"
#include "engine/time/Sequence.h"
#include "engine/time/Spawn.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/GiftDrops.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catalogue/WeightedDraw.h"
#include "game/catch/CatchPanelParts.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/SavedNumbers.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"
#include "platform/SettingsBatch.h"

#include <cstdint>
#include <string>

namespace pl {

namespace {

constexpr engine::Size kPanelSize{150, 147};
constexpr engine::Size kStarSize{20, 20};
constexpr float kStarY = 127;
constexpr float kRewardY = 63.5f;
constexpr engine::Vec2 kGiftPosition{55, kRewardY};
constexpr float kCoinIconXWithGift = 91;
constexpr float kCoinIconXAlone = 65;
constexpr float kCoinIconSide = 12;
constexpr float kCoinTextGap = 5;
constexpr float kSmallTextSize = 10;
constexpr engine::Color3B kTitleColour{246, 171, 53};
constexpr double kGiftChance = 0.3;
constexpr const char* kStarPicture = "catch/catchSuccessStar.png";
constexpr float kFirstStarDelay = 0.35f;
constexpr float kStarInterval = 0.3f;
constexpr float kStarFadeSeconds = 0.12f;
constexpr float kCoinCountSeconds = 0.7f;
constexpr float kCoinHopSeconds = 0.14f;
constexpr float kCoinHopHeight = 16;
constexpr int kFlyingCoins = 5;

}  // namespace

std::shared_ptr<PLCatchSuccessSprite> PLCatchSuccessSprite::create() {
    return std::make_shared<PLCatchSuccessSprite>();
}

// The tests go from the lowest rank up, and a rank holds only while both values are low, so either
// one can lift the result. With 0 seconds left, 199 hits give one star, 200 give two and 300 give
// three; 50 hits with 7 seconds left give two.
int PLCatchSuccessSprite::starCount(int hitCount, int secondsLeft) {
    if (hitCount <= 199 && secondsLeft <= 6) return 1;
    if (hitCount <= 299 && secondsLeft <= 12) return 2;
    return 3;
}

int PLCatchSuccessSprite::coinsWon(int hitCount, int petLevel, int secondsLeft) {
    // In 64 bits, so that no hit count can overflow the product.
    const std::int64_t hits = hitCount;
    // The hit part flattens out and stays below 200, while each pet level adds a full 20. For
    // example, 200 hits at level 3 pay 200 * 200 / 400 + 60 = 160 coins.
    std::int64_t coins = 200 * hits / (hits + 200) + 20 * static_cast<std::int64_t>(petLevel);
    if (secondsLeft > 0) {
        const std::int64_t seconds = secondsLeft;
        // This bonus flattens too and stays below 150: 10 seconds left add 1500 / 20 = 75 coins.
        coins += 150 * seconds / (seconds + 10);
    }
    return static_cast<int>(coins);
}

bool PLCatchSuccessSprite::initWithHitCount(int hitCount, int pid, int secondsLeft) {
    catchpanel::reportCatch("catchSuccess", hitCount);
    // The gift and the coins of the win are saved together.
    const platform::SettingsBatch reward(platform::services().settings());
    panel_ = catchpanel::addPicture(*this, "catch/catchSuccess.png", {75, 73.5f}, kPanelSize, 10,
                                    catchpanel::kFadeInSeconds);
    addStars(hitCount, secondsLeft);
    if (decidesOnGift()) giveGift(pid);
    coins_ = coinsWon(hitCount, petDicDataWithPid(pid).intValue("petLevel"), secondsLeft);
    addToSavedInt(keys::kCoins, coins_);
    addCoins(coins_);
    addTitle();
    catchpanel::placeInMiddle(*this, kPanelSize);
    motion::popIn(*this);
    addNextButton();
    return true;
}

void PLCatchSuccessSprite::addStars(int hitCount, int secondsLeft) {
    const int stars = starCount(hitCount, secondsLeft);
    engine::Sprite** fields[] = {&star1_, &star2_, &star3_};
    const float xs[] = {37.5f, 75, 112.5f};
    // One after another, each with a little pop, once the panel has come.
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star =
            catchpanel::addPicture(*this, kStarPicture, {xs[i], kStarY}, kStarSize, 20, 0);
        *fields[i] = star;
        if (!star) continue;
        const float delay = kFirstStarDelay + kStarInterval * static_cast<float>(i);
        star->setOpacity(0);
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::FadeIn::create(kStarFadeSeconds)}));
        motion::popIn(*star, delay);
    }
}

// The first win ever always leaves a gift; later ones with a chance of 30 %.
bool PLCatchSuccessSprite::decidesOnGift() const {
    // The draw is taken before the flag is read, so a first win makes it too, although its result
    // is not used there.
    const double u = drawShortOfOne();
    auto& settings = platform::services().settings();
    if (!settings.getBool(keys::kFirstGiftWon)) {
        settings.setBool(keys::kFirstGiftWon, true);
        return true;
    }
    return u < kGiftChance;
}

void PLCatchSuccessSprite::giveGift(int pid) {
    wonGiftId_ = drawGiftId(giftArrayGetWithPid(pid), uniform01());
    // The gift is counted as owned before its picture is looked up, so a record without a picture
    // still leaves the player with the gift and giftPicture_ null.
    addToSavedInt(keys::giftsOwned(wonGiftId_), 1);
    const std::string picture = giftDicDataWithGid(wonGiftId_).stringValue("gPicture");
    if (picture.empty()) return;
    giftPicture_ = catchpanel::addPicture(*this, picture, kGiftPosition, {50, 50}, 50,
                                          catchpanel::kFadeInSeconds);
}

void PLCatchSuccessSprite::addCoins(int coins) {
    // The icon makes room for a won gift even when the gift's picture could not be shown.
    const float iconX = wonGiftId_ != 0 ? kCoinIconXWithGift : kCoinIconXAlone;
    catchpanel::addPicture(*this, "catch/catchCoin.png", {iconX, kRewardY},
                           {kCoinIconSide, kCoinIconSide}, 50, 0);
    auto text = engine::Label::createWithTTF(std::to_string(coins), kGameFont, kSmallTextSize);
    if (!text) return;
    text->setColor(kTextColour);
    const float left = iconX + kCoinIconSide / 2 + kCoinTextGap;
    text->setPosition({left + text->contentSize().width / 2, kRewardY});
    // The coins count up as the stars come.
    motion::countUp(*text, 0, coins, kFirstStarDelay, kCoinCountSeconds);
    addFlyingCoins({iconX, kRewardY}, {left + kCoinIconSide / 2, kRewardY});
    addChild(std::move(text), 50);
}

// Little coins hop out of the coin icon into the count, one as each part of it is counted.
void PLCatchSuccessSprite::addFlyingCoins(engine::Vec2 icon, engine::Vec2 count) {
    const engine::Vec2 top{(icon.x + count.x) / 2, icon.y + kCoinHopHeight};
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::Sprite* coin = catchpanel::addPicture(*this, "catch/catchCoin.png", icon,
                                                      {kCoinIconSide, kCoinIconSide}, 60, 0);
        if (!coin) return;
        coin->setOpacity(0);
        const float delay = kFirstStarDelay + kCoinCountSeconds * static_cast<float>(i) /
                                                  static_cast<float>(kFlyingCoins);
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::FadeIn::create(0),
            engine::MoveTo::create(kCoinHopSeconds, top),
            engine::Spawn::create({engine::MoveTo::create(kCoinHopSeconds, count),
                                   engine::FadeOut::create(kCoinHopSeconds)}),
            engine::RemoveSelf::create(),
        }));
    }
}

void PLCatchSuccessSprite::addTitle() {
    auto title =
        engine::Label::createWithTTF(textForKey("congratulation"), kGameFont, kSmallTextSize);
    if (!title) return;
    title->setColor(kTitleColour);
    title->setPosition({75, 95.5f});
    // Starts invisible, so that the title does not show at full strength before the fade begins.
    title->setOpacity(0);
    title->runAction(engine::FadeIn::create(catchpanel::kFadeInSeconds));
    addChild(std::move(title), 50);
}

void PLCatchSuccessSprite::addNextButton() {
    nextButton_ = catchpanel::addNextButton(*this, {75, 22}, [this] { installTouchHandlers(); });
}

// Anywhere on the whole panel closes the catch.
void PLCatchSuccessSprite::installTouchHandlers() {
    takesTouches_ = true;
    catchpanel::installClosingTouch(
        *this, [this] { return engine::worldTouchBox(*this); }, nextButton_);
}

}  // namespace pl
