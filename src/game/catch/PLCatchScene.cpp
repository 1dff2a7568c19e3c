#include "game/catch/PLCatchScene.h"

#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "engine/time/FadeOut.h"
#include "engine/time/RemoveSelf.h"
#include "engine/time/Sequence.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catch/CatchGrid.h"
#include "game/catch/PLCatchBGSprite.h"
#include "game/catch/PLCatchClockSprite.h"
#include "game/catch/PLCatchFailSprite.h"
#include "game/catch/PLCatchFootSprite.h"
#include "game/catch/PLCatchPetSprite.h"
#include "game/catch/PLCatchSuccessSprite.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <map>
#include <string>

namespace pl {

namespace {

constexpr int kBackgroundZ = 10;
constexpr int kPawZ = 20;
constexpr int kMiddleZ = 40;  // target cat, clock and countdown
constexpr int kTopZ = 60;     // close button, hit particles, result panels
constexpr int kFlashZ = 900;

constexpr int kGameSeconds = 30;
constexpr int kFirstCatchLife = 20;
constexpr int kUnknownLevelLife = 50;
constexpr float kTimeLabelSize = 15;
constexpr float kFlashSeconds = 0.5f;
constexpr const char* kCountdownKey = "catchCountdown";
constexpr const char* kMusic = "catch/catchBGmusic.mp3";
constexpr const char* kWinSound = "catch/catchWin.mp3";
constexpr const char* kLoseSound = "catch/catchLose.mp3";
// Louder than a tone of the taps, so that the end of a catch carries over the tapping.
constexpr float kResultSoundGain = 0.65f;
constexpr const char* kHitParticles = "catch/catchHitCircle.plist";

// The base life by the exact "petLevel" text; anything else, empty included, is 50.
int baseLifeForLevel(const std::string& level) {
    static const std::map<std::string, int> lifeByLevel = {
        {"1", 20}, {"2", 30}, {"3", 40}, {"4", 50}, {"5", 60}};
    // Only the exact text matches: "03" is not in the map and gives 50, not the 40 of "3".
    const auto found = lifeByLevel.find(level);
    return found != lifeByLevel.end() ? found->second : kUnknownLevelLife;
}

void playResultSound(const char* file) {
    platform::services().sound().playEffect(file, 1.0f, 0.0f, kResultSoundGain);
}

}  // namespace

std::shared_ptr<PLCatchScene> PLCatchScene::createScene() {
    auto scene = std::make_shared<PLCatchScene>();
    if (!scene->buildLayout()) return nullptr;
    return scene;
}

bool PLCatchScene::buildLayout() {
    addFirstUseGuide();
    state_ = kPlaying;
    hitCount_ = 0;
    lifeTotal_ = 0;
    // Set before addTimeLabel, which writes this number as its first text.
    secondsLeft_ = kGameSeconds;
    addCloseButton();
    addPaw();
    addClock();
    addTimeLabel();
    // Runs only while the scene is on stage, so the first tick comes a second after entering;
    // it also runs under the first-use guide.
    schedule([this](float dt) { onUpdateCustom(dt); }, kCountdownKey, 1.0f,
             engine::Node::kRepeatForever, 0);
    return true;
}

void PLCatchScene::addFirstUseGuide() {
    auto guide = PLHomeGuideView::createOnFirstVisit(keys::kCatchSceneUsed);
    if (!guide || !guide->initWithText("catchGuideText")) return;
    addChild(std::move(guide), kOverlayZ);
}

void PLCatchScene::addCloseButton() {
    auto menu =
        decor::closeButton(decor::kCloseButtonPicture, {3, 8}, [this] { onCloseBtnAction(); });
    if (!menu) return;
    if (!decor::hasUsableButton(*menu)) {
        const std::string picture = decor::kCloseButtonPicture;
        engine::log("'" + picture + "' and '" + picture + "'");
    }
    addChild(std::move(menu), kTopZ);
}

void PLCatchScene::addPaw() {
    if (auto paw = PLCatchFootSprite::create()) addChild(std::move(paw), kPawZ);
}

void PLCatchScene::addClock() {
    const VisibleArea area = VisibleArea::current();
    // The clock and the countdown sit by the height alone, without the visible origin's y.
    auto clock = PLCatchClockSprite::create();
    if (!clock || !clock->initWithFrame({area.ox + area.w - 45, area.h - 30, 20, 20})) return;
    addChild(std::move(clock), kMiddleZ);
}

void PLCatchScene::addTimeLabel() {
    const VisibleArea area = VisibleArea::current();
    auto label =
        engine::Label::createWithTTF(std::to_string(secondsLeft_), kGameFont, kTimeLabelSize);
    if (!label) return;
    label->setColor(kTextColour);
    label->setPosition({area.ox + area.w - 16, area.h - 20});
    timeLabel_ = label.get();
    addChild(std::move(label), kMiddleZ);
}

bool PLCatchScene::initWithPid(int pid) {
    pid_ = pid;
    auto background = PLCatchBGSprite::create();
    if (background && background->initWithPid(pid)) {
        background_ = background.get();
        // The background is added after the paw and the clock; its lower z, not the order of
        // adding, puts it behind them.
        addChild(std::move(background), kBackgroundZ);
    }
    // Computed before the cat, whose bar is built with it, and kept here too for the check at the
    // end.
    lifeTotal_ = computeLifeTotal(pid);
    auto cat = PLCatchPetSprite::create();
    if (cat && cat->initWithPid(pid, lifeTotal_)) {
        targetCat_ = cat.get();
        addChild(std::move(cat), kMiddleZ);
    }
    registerTouches();
    return true;
}

int PLCatchScene::computeLifeTotal(int pid) const {
    const int base = baseLifeForLevel(petDicDataWithPid(pid).stringValue("petLevel"));
    // Level 3 with a draw of 0.5 gives 40 + 10 = 50. The cast cuts off the fraction, so a draw
    // below 1 adds 19 at most.
    const int total = base + static_cast<int>(20 * drawShortOfOne());
    // The very first catch of the game is made easy, whatever the cat.
    auto& settings = platform::services().settings();
    if (settings.getBool(keys::kFirstCatchStarted)) return total;
    // The flag is set when the life total is worked out, not when the catch is finished, so
    // leaving the first game early uses up the easy one.
    settings.setBool(keys::kFirstCatchStarted, true);
    return kFirstCatchLife;
}

void PLCatchScene::registerTouches() {
    auto listener = engine::TouchListener::create();
    // The paw listens to the same touches, so a tap must not be swallowed here.
    listener->swallowTouches = false;
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    addTouchListener(std::move(listener));
}

bool PLCatchScene::onTouchBegan(const engine::Touch& touch) {
    // After the end the panel takes its own touches; until it does, the scene holds those that
    // land on it so that nothing else happens.
    if (state_ != kPlaying) return isInsideShownPanel(touch);
    const int damage = targetCat_ ? targetCat_->hitDamage() : 1;
    // Raised before hitEffect, which expects a total that includes this tap. It is not capped
    // here: after 25 taps on a life of 20 it is 25 while the bar holds 20.
    hitCount_ += damage;
    onTapEffect(touch);
    if (targetCat_) targetCat_->hitEffect(touch, hitCount_, damage);
    addHitParticles(touch);
    // Claiming the touch is what brings its end to onTouchEnded, where the cat is set upright.
    return true;
}

void PLCatchScene::onTouchEnded(const engine::Touch&) {
    if (state_ == kPlaying && targetCat_) targetCat_->recoverEffect();
}

bool PLCatchScene::isInsideShownPanel(const engine::Touch& touch) const {
    // The panels are of different classes, so both are cast to Node to give the conditional one
    // type. With neither panel shown the touch is not claimed.
    const engine::Node* panel = successPanel_ ? static_cast<const engine::Node*>(successPanel_)
                                              : static_cast<const engine::Node*>(failPanel_);
    // The panel is a child of the scene, so its box is in the scene's coordinates and the touch is
    // converted to them as well.
    return panel && panel->boundingBox().containsPoint(convertToNodeSpace(touch.location));
}

void PLCatchScene::onTapEffect(const engine::Touch& touch) {
    const VisibleArea area = VisibleArea::current();
    const CatchGridCell cell = CatchGridCell::at(area, convertToNodeSpace(touch.location));
    auto flash = engine::PolygonNode::create();
    const auto corners = cell.corners(area);
    flash->drawPolygon(corners, {1, 1, 1, 0.6f}, 1, {0, 0, 0, 0});
    engine::PolygonNode* observer = flash.get();
    addChild(std::move(flash), kFlashZ);
    // Each tap adds a flash node of its own, so the node has to remove itself after the 0.5 s
    // fade.
    observer->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFlashSeconds), engine::RemoveSelf::create()}));
}

// Each tap leaves a short burst; it removes itself once its last sparkle has gone, so that a
// frantic game does not pile up finished systems.
void PLCatchScene::addHitParticles(const engine::Touch& touch) {
    auto particles = engine::ParticleSystem::createWithFile(kHitParticles);
    if (!particles) return;
    particles->setPosition(convertToNodeSpace(touch.location));
    particles->setAutoRemoveOnFinish(true);
    addChild(std::move(particles), kTopZ);
}

void PLCatchScene::onUpdateCustom(float) {
    // The first tick shows 29 and the thirtieth 0, which ends the game in that same tick.
    if (secondsLeft_ > 0) {
        --secondsLeft_;
        if (timeLabel_) timeLabel_->setString(std::to_string(secondsLeft_));
    }
    if (secondsLeft_ > 0) return;
    finishCatch();
    // Stops the ticks; otherwise the next one would find 0 again and add a second panel.
    unschedule(kCountdownKey);
}

void PLCatchScene::finishCatch() {
    // A finger still down as the clock runs out would otherwise leave the cat tilted under the
    // panel: its end no longer counts.
    if (targetCat_) targetCat_->recoverEffect();
    engine::Director::get().holdTouches(kResultPanelQuietSeconds);
    const int lifeCount = targetCat_ ? targetCat_->currentLifeCount() : 0;
    if (lifeCount < lifeTotal_) {
        state_ = kLost;
        playResultSound(kLoseSound);
        auto panel = PLCatchFailSprite::create();
        if (!panel || !panel->initWithHitCount(hitCount_)) return;
        failPanel_ = panel.get();
        addChild(std::move(panel), kTopZ);
        return;
    }
    state_ = kWon;
    auto panel = PLCatchSuccessSprite::create();
    if (panel && panel->initWithHitCount(hitCount_, pid_, secondsLeft_)) {
        successPanel_ = panel.get();
        addChild(std::move(panel), kTopZ);
    }
    playResultSound(kWinSound);
}

void PLCatchScene::onCloseBtnAction() {
    engine::Director::get().popScene();
}

void PLCatchScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    auto& sound = platform::services().sound();
    // Music started before this scene may still be playing, so it is stopped before the scene's
    // own begins.
    sound.stopBackgroundMusic();
    sound.setBackgroundMusicVolume(1.0f);
    sound.playBackgroundMusic(kMusic, true);
}

void PLCatchScene::onExitTransitionDidStart() {
    engine::Scene::onExitTransitionDidStart();
    // Stopped as the exit begins, so that the music does not play on through the transition.
    platform::services().sound().stopBackgroundMusic();
}

}  // namespace pl
