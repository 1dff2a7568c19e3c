#include "game/catch/PLCatchPetSprite.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/time/FadeOut.h"
#include "engine/time/MoveBy.h"
#include "engine/time/RemoveSelf.h"
#include "engine/time/Sequence.h"
#include "engine/time/Spawn.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catch/CatchGrid.h"
#include "game/catch/PLCatchLifeSprite.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Pictures.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <cstdint>
#include <string>

namespace pl {

namespace {

constexpr const char* kDamageFont = "Helvetica";
constexpr float kDamageFontSize = 20;
constexpr float kDamageSeconds = 0.5f;
constexpr float kDamageRise = 20;
// Quieter than the other sounds: a player taps several times a second and the tones overlap.
constexpr float kToneGain = 0.4f;
constexpr int kLastTone = 30;
constexpr const char* kPlainHitSound = "catch/catchHit.mp3";

std::uint8_t randomColourComponent() {
    // A draw below 1 stays under 250 and so fits the byte; 0.5 gives 125.
    return static_cast<std::uint8_t>(250 * drawShortOfOne());
}

std::string toneFile(int index) {
    // Index 30 plays music/tap30.mp3; 31 or -1 falls back to the plain hit sound.
    if (index < 0 || index > kLastTone) return kPlainHitSound;
    return "music/tap" + std::to_string(index) + ".mp3";
}

}  // namespace

std::shared_ptr<PLCatchPetSprite> PLCatchPetSprite::create() {
    return std::make_shared<PLCatchPetSprite>();
}

bool PLCatchPetSprite::initWithPid(int pid, int lifeTotal) {
    lifeTotal_ = lifeTotal;
    const VisibleArea area = VisibleArea::current();
    // width_ has to be set before addPicture and addLifeBar, which lay out from it.
    width_ = area.w;
    setContentSize({width_ / 2, width_ / 2 + 40});
    setAnchorPoint({0.5f, 0.5f});
    setPosition({area.ox + width_ / 2, area.oy + area.h / 2 + 30});
    setTag(pid);
    const InfoDict record = petDicDataWithPid(pid);
    addPicture(record.stringValue("petURL"));
    // Added after the picture, because the bar's height is read from the picture's position and
    // size.
    addLifeBar(localizedField(record, "petName"));
    return true;
}

void PLCatchPetSprite::hitEffect(const engine::Touch& touch, int hitCount, int damage) {
    damageEffect(touch, hitCount, damage);
}

void PLCatchPetSprite::damageEffect(const engine::Touch& touch, int hitCount, int damage) {
    if (damage > 0) showDamageNumber(damage);
    playTone(touch);
    if (picture_) picture_->setRotation(kTiltDegrees);
    // The bar takes the running total and caps it itself, so damage must not be added again here.
    if (lifeBar_) lifeBar_->changeByHitCount(hitCount);
}

void PLCatchPetSprite::recoverEffect() {
    if (picture_) picture_->setRotation(0);
}

int PLCatchPetSprite::currentLifeCount() const {
    return lifeBar_ ? lifeBar_->lifeCount() : 0;
}

void PLCatchPetSprite::addPicture(std::string_view path) {
    // A cat outside the catalogue has no picture path at all; that is not worth a log line.
    if (path.empty()) return;
    picture_ =
        placePicture(*this, path, {width_ / 4, width_ / 4 + 20}, {width_ / 2, width_ / 2}, 10);
}

void PLCatchPetSprite::addLifeBar(const std::string& name) {
    auto bar = PLCatchLifeSprite::create();
    if (!bar || !bar->initWithLifeTotal(lifeTotal_, name)) return;
    bar->setAnchorPoint({0, 0});
    // Half the picture's height and 40 points above its centre; the same place without one.
    const float barY = picture_ ? picture_->position().y + picture_->contentSize().height / 2 + 40
                                : width_ / 2 + 60;
    // With a width of 320 the picture is centred at y = 100 and 160 high, so the bar sits at 100 +
    // 80 + 40 = 220, the same as 160 + 60 without a picture.
    bar->setPosition({0, barY});
    lifeBar_ = bar.get();
    addChild(std::move(bar), 50);
}

void PLCatchPetSprite::showDamageNumber(int damage) {
    auto number = engine::Label::createWithSystemFont("+" + std::to_string(damage), kDamageFont,
                                                      kDamageFontSize);
    if (!number) return;
    number->enableBold();
    const std::uint8_t red = randomColourComponent();
    const std::uint8_t green = randomColourComponent();
    const std::uint8_t blue = randomColourComponent();
    number->setColor({red, green, blue});
    number->setPosition({contentSize().width * 0.75f, contentSize().height - 20});
    // The move hands the label over to the tree, so a plain pointer is taken first to start the
    // action.
    engine::Label* observer = number.get();
    addChild(std::move(number), 40);
    // Fading and rising run together for 0.5 s, and the label is removed after that; without the
    // removal each hit would leave an invisible label behind.
    observer->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(kDamageSeconds),
                                engine::MoveBy::create(kDamageSeconds, {0, kDamageRise})}),
         engine::RemoveSelf::create()}));
}

void PLCatchPetSprite::playTone(const engine::Touch& touch) const {
    const CatchGridCell cell = CatchGridCell::at(VisibleArea::current(), touch.location);
    const int index = cell.toneIndex();
    engine::logStdout("catchPetSpriteRow->" + std::to_string(cell.row));
    engine::logStdout("catchPetSpriteIndex->" + std::to_string(index));
    platform::services().sound().playEffect(toneFile(index), 1.0f, 0.0f, kToneGain);
}

}  // namespace pl
