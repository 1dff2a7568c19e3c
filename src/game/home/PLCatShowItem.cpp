#include "game/home/PLCatShowItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/time/Animate.h"
#include "engine/time/Animation.h"
#include "engine/time/MoveTo.h"
#include "engine/time/Repeat.h"
#include "engine/time/RepeatForever.h"
#include "engine/time/Sequence.h"
#include "game/catch/PLCatchScene.h"
#include "game/home/PLCatLevelView.h"
#include "game/shell/CatLife.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"

#include <string>
#include <utility>

namespace pl {

namespace {

constexpr const char* kRestBubblePicture = "homepage/homepage_needRest.png";
constexpr float kBubbleExtraWidth = 15;
constexpr float kBubbleHeight = 15;
constexpr float kBubbleRise = 5;
constexpr float kTipRise = 5.5f;
constexpr float kTipFontSize = 5;
// All three are children of the item, so the order of these values keeps the tip above the bubble
// and the bubble above the cat.
constexpr int kCatZ = 10;
constexpr int kBubbleZ = 100;
constexpr int kTipZ = 110;
// 90 chances in 100 that a cat with an idle animation plays it at this drawing.
constexpr int kLastAnimatedChance = 89;
constexpr float kShakeOffset = 3;
constexpr float kShakeStepSeconds = 0.04f;
constexpr float kShakeBackSeconds = 0.02f;
constexpr unsigned kShakeRounds = 2;
constexpr int kShakeActionTag = 1;

// Pid "7" and frame 1 give "cat7F1.png"; the names in the sprite sheet must match this exactly.
std::string idleFrameName(const std::string& pid, int frame) {
    return "cat" + pid + "F" + std::to_string(frame) + ".png";
}

}  // namespace

std::shared_ptr<PLCatShowItem> PLCatShowItem::create() {
    return std::make_shared<PLCatShowItem>();
}

bool PLCatShowItem::initWithDictionary(const InfoDict& record, double viewHeight, float distance) {
    record_ = record;
    engine::log("petURL-->" + record_.stringValue("petURL"));
    const float side =
        static_cast<float>(viewHeight / kHomeViewReferenceHeight * record_.intValue("petWidth"));
    const float depthScale = 100.0f / distance;

    addCatSprite(side, depthScale);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({side, side});
    addRestBubble(side);
    if (!record_.stringValue("petSportURL").empty()) {
        const int n = static_cast<int>(drawShortOfOne() * 100);
        if (n <= kLastAnimatedChance) startIdleAnimation(side, depthScale);
    }
    // A cat that plays no idle animation still blinks and flicks its tail now and then.
    if (!animated_ && catSprite_) {
        CatLife::start(*catSprite_, record_.stringValue("petURL"), catSprite_->contentSize(),
                       static_cast<std::uint64_t>(record_.intValue("pid")));
    }
    installTouchHandler();
    return true;
}

void PLCatShowItem::addCatSprite(float side, float depthScale) {
    catSprite_ = placePicture(*this, record_.stringValue("petURL"), {side / 2, side / 2},
                              {side, side}, kCatZ);
    if (!catSprite_) return;
    // Remembered now because a shake moves the sprite, so its position cannot be read back later.
    catRest_ = catSprite_->position();
    if (depthScale > 0) catSprite_->setScale(depthScale);
}

// The bubble is 15 points wider than the cat and its centre moves right by half of that. With side
// 50 the centre is at 32.5 and the width 65, so the bubble's left edge lines up with the item's.
void PLCatShowItem::addRestBubble(float side) {
    const float centreX = (side + kBubbleExtraWidth) / 2;
    restBubble_ = placePicture(*this, kRestBubblePicture, {centreX, side + kBubbleRise},
                               {side + kBubbleExtraWidth, kBubbleHeight}, kBubbleZ);
    if (!restBubble_) return;
    // Opacity doubles as the state of the tip: showRestTip takes 0 to mean that it is not showing.
    restBubble_->setOpacity(0);

    auto tip =
        engine::Label::createWithTTF(localizedField(record_, "restTip"), kGameFont, kTipFontSize);
    if (!tip) return;
    tip->setPosition({centreX, side + kTipRise});
    // White glyphs would vanish on the white bubble: the game's text colour.
    tip->setColor(kTextColour);
    tip->setOpacity(0);
    restLabel_ = tip.get();
    addChild(std::move(tip), kTipZ);
}

// Frames, animation and loop are all made before the sprite is touched, so each early return
// leaves the still picture as it was.
void PLCatShowItem::startIdleAnimation(float side, float depthScale) {
    if (!catSprite_) return;
    const std::string& sheet = record_.stringValue("petSportURL");
    auto& frameCache = engine::Director::get().spriteFrameCache();
    if (!frameCache.addSpriteFramesWithFile(sheet)) return;

    const std::string pid = record_.stringValue("pid");
    const float pointsPerPixel = 1.0f / engine::Director::get().contentScaleFactor();
    engine::Animation::Frames frames;
    float scale = catSprite_->scale();
    for (int i = 1; i <= record_.intValue("petSportCount"); ++i) {
        auto frame = frameCache.spriteFrame(idleFrameName(pid, i));
        if (!frame) {
            // A sheet short of a frame would make the cat jump; it stays still instead.
            engine::log("idle frame " + idleFrameName(pid, i) + " is missing from " + sheet);
            return;
        }
        // Brings the frame to the width the still picture should have. With side 50, depth scale
        // 0.5, a frame 200 pixels wide and a content scale factor of 2, the frame is 100 points
        // wide and the scale is 25 / 100 = 0.25. Each round overwrites the value, so the last
        // frame's width counts.
        scale = depthScale * side / (frame->originalSize.width * pointsPerPixel);
        frames.push_back(std::move(frame));
    }
    auto animation = engine::Animation::create(frames, kFrameDelay);
    if (!animation) return;
    auto loop = engine::RepeatForever::create(engine::Animate::create(std::move(animation)));
    if (!loop) return;
    // Shown at once, so that the first drawing already has the frame's size with its scale.
    catSprite_->setSpriteFrame(frames.front());
    catSprite_->setScale(scale);
    catSprite_->runAction(std::move(loop));
    animated_ = true;
}

void PLCatShowItem::installTouchHandler() {
    makePressable(*this, [this] { onTouchEnded(); });
}

void PLCatShowItem::onTouchEnded() {
    platform::services().analytics().event("CatShowItemClick");
    // Anywhere but two levels below a level view the tap is only counted. The guard stops a second
    // tap from pushing another catch scene before the level view is entered again.
    auto* levelView = parent() ? dynamic_cast<PLCatLevelView*>(parent()->parent()) : nullptr;
    if (!levelView || levelView->catchOpened()) return;

    const int pid = tag();
    auto& settings = platform::services().settings();
    // The level view draws its cats anew every minute, so a flag held in this item would be lost;
    // the saved one lasts beyond it.
    const std::string triedKey = keys::catTriedThisVisit(pid);
    if (!settings.getBool(triedKey)) {
        settings.setBool(triedKey, true);
        auto scene = PLCatchScene::createScene();
        if (!scene) return;
        scene->initWithPid(pid);
        engine::Director::get().pushScene(std::move(scene));
        levelView->setCatchOpened(true);
        return;
    }
    shake();
    showRestTip();
}

// Each shake swings about the cat's place and takes over from one still running: started from
// wherever a running shake had taken the cat, quick taps would walk it off its place.
void PLCatShowItem::shake() {
    if (!catSprite_) return;
    // Only the shake carries this tag, so the idle animation goes on running.
    catSprite_->stopActionByTag(kShakeActionTag);
    catSprite_->setPosition(catRest_);
    const engine::Vec2 p = catRest_;
    // One round goes 3 points left, 3 points right and back in 0.04 + 0.04 + 0.02 = 0.1 seconds;
    // two rounds take 0.2 and end at the resting place.
    auto once = engine::Sequence::create({
        engine::MoveTo::create(kShakeStepSeconds, {p.x - kShakeOffset, p.y}),
        engine::MoveTo::create(kShakeStepSeconds, {p.x + kShakeOffset, p.y}),
        engine::MoveTo::create(kShakeBackSeconds, p),
    });
    if (auto twice = engine::Repeat::create(std::move(once), kShakeRounds)) {
        twice->setTag(kShakeActionTag);
        catSprite_->runAction(std::move(twice));
    }
}

void PLCatShowItem::showRestTip() {
    // While the tip is showing, further taps leave it alone and do not restart its three seconds.
    if (!restBubble_ || !restLabel_ || restBubble_->opacity() != 0) return;
    restBubble_->setOpacity(255);
    restLabel_->setOpacity(255);
    scheduleOnce([this](float dt) { restAction(dt); }, kRestTimerKey, kRestShowSeconds);
}

void PLCatShowItem::relabel() {
    if (restLabel_) restLabel_->setString(localizedField(record_, "restTip"));
}

void PLCatShowItem::liftRemarkInto(engine::Node& layer) {
    const engine::AffineTransform toLayer = nodeToParentTransform();
    for (engine::Node* remark :
         {static_cast<engine::Node*>(restBubble_), static_cast<engine::Node*>(restLabel_)}) {
        if (!remark) continue;
        const std::shared_ptr<engine::Node> kept = remark->shared_from_this();
        const int z = remark->localZOrder();
        remark->removeFromParent();
        remark->setPosition(toLayer.apply(remark->position()));
        layer.addChild(kept, z);
    }
}

void PLCatShowItem::restAction(float) {
    if (!restBubble_ || !restLabel_) return;
    restBubble_->setOpacity(0);
    restLabel_->setOpacity(0);
}

}  // namespace pl
