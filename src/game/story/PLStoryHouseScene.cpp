#include "game/story/PLStoryHouseScene.h"

#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/MoveBy.h"
#include "engine/time/RepeatForever.h"
#include "engine/time/Sequence.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catalogue/StoryCatalogue.h"
#include "game/catch/PLCatchScene.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/CatLife.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLToast.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/Pictures.h"
#include "game/shell/SavedNumbers.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"
#include "platform/SettingsBatch.h"

#include <string>
#include <vector>

namespace pl {

namespace {

constexpr engine::Color4B kBackdropColour{255, 247, 232, 255};
constexpr engine::Color3B kStoryTextColour{250, 250, 250};
constexpr float kStoryTextSize = 9;
constexpr int kToastFontSize = 10;
constexpr float kRewardToastSeconds = 2;
constexpr float kNoStoryToastSeconds = 10;
constexpr const char* kNoStoryText = "Waiting for more stories";
constexpr const char* kMeMarker = "[ME]";
constexpr const char* kPetNameMarker = "[PN]";
constexpr float kAvatarSide = 90;
// The table picture is this high for its width; its cloth-covered top, where the speaking cat
// sits, begins this far up the picture.
constexpr float kTableAspect = 0.2715f;
constexpr float kTableSeat = 0.64f;
constexpr float kTableBottom = 110;
// The text keeps clear of the border's rim: 10 points at every side.
constexpr float kTextInset = 10;
constexpr float kBorderHeight = 100;
constexpr int kCookingStory = 1;
constexpr const char* kTapCuePicture = "storyHouse/story_next.png";
constexpr const char* kCoinPicture = "catch/catchCoin.png";
constexpr engine::Vec2 kCueInset{34, 25};
constexpr engine::Size kCueSize{12, 10.4f};
constexpr float kCueBob = 2.5f;
constexpr float kCueBobSeconds = 0.45f;

// Each layer of the house, from the back.
constexpr int kBackgroundZ = 10;
constexpr int kCloseButtonZ = 30;
constexpr int kFurnitureZ = 40;
constexpr int kTableZ = 50;
constexpr int kStoryTextZ = 60;
constexpr int kTitleZ = 100;

int numberOf(const std::string& text) {
    return InfoDict::leadingInt(text);
}

platform::SettingsStore& settings() {
    return platform::services().settings();
}

}  // namespace

PLStoryHouseScene::PLStoryHouseScene() = default;

PLStoryHouseScene::~PLStoryHouseScene() = default;

std::shared_ptr<PLStoryHouseScene> PLStoryHouseScene::createScene() {
    return create();
}

std::shared_ptr<PLStoryHouseScene> PLStoryHouseScene::create() {
    auto scene = std::make_shared<PLStoryHouseScene>();
    if (!scene->buildContent()) {
        engine::log("PLStoryHouseScene: the story house cannot be built");
        return nullptr;
    }
    return scene;
}

bool PLStoryHouseScene::buildContent() {
    const VisibleArea area = VisibleArea::current();
    const float ox = area.ox;
    const float oy = area.oy;
    const float w = area.w;

    addChild(engine::LayerColor::create(kBackdropColour));
    if (auto title = decor::sceneTitle(textForKey("storyHouseSceneName"))) {
        addChild(std::move(title), kTitleZ);
    }
    if (auto background = decor::bellBackground()) addChild(std::move(background), kBackgroundZ);
    addChild(decor::closeButton(decor::kCloseButtonPicture, {3, 8}, [this] { onCloseBtnAction(); }),
             kCloseButtonZ);

    const float tableHeight = kTableAspect * w;
    placePicture(*this, "storyHouse/story_table.png",
                 {ox + w / 2, oy + kTableBottom + tableHeight / 2}, {w, tableHeight}, kTableZ);
    placePicture(*this, "storyHouse/story_post.png", {ox + w - 15 - 15, oy + 195 + 18.3f},
                 {30, 36.6f}, kFurnitureZ);
    placePicture(*this, "storyHouse/story_window.png", {ox + 20 + 15, oy + 190 + 26.9f},
                 {40, 53.8f}, kFurnitureZ);
    placePicture(*this, "storyHouse/story_border.png", {ox + w / 2, oy + kBorderHeight / 2 + 10},
                 {w, kBorderHeight}, kTableZ);

    // A fixed box inside the border: lines wrap in it, top-left first.
    const engine::Size textBox{w - 2 * kTextInset, kBorderHeight - 2 * kTextInset};
    auto label =
        engine::Label::createWithTTF("", kGameFont, kStoryTextSize, textBox,
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return false;
    label->setMaxLineWidth(textBox.width);
    label->setColor(kStoryTextColour);
    label->setPosition({ox + w / 2, oy + 60});
    storyLabel_ = label.get();
    addChild(std::move(label), kStoryTextZ);

    addTapCue();

    // Claims every touch so that any tap moves the story on; the close button's menu sits
    // above and swallows its own touches first.
    auto listener = engine::TouchListener::create();
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch&) { onTapAction(); };
    addTouchListener(std::move(listener));
    return true;
}

// Every tap in the house goes on with the story (or leaves it at the end): the cue sits where
// the player reads and bobs gently, so they know to tap.
void PLStoryHouseScene::addTapCue() {
    const VisibleArea area = VisibleArea::current();
    const engine::Vec2 corner{area.ox + area.w - kCueInset.x, area.oy + kCueInset.y};
    tapCue_ = placePicture(*this, kTapCuePicture, corner, kCueSize, kStoryTextZ);
    if (!tapCue_) return;
    auto bob = engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveBy::create(kCueBobSeconds, {0, -kCueBob}),
        engine::MoveBy::create(kCueBobSeconds, {0, kCueBob}),
    }));
    if (bob) tapCue_->runAction(std::move(bob));
}

void PLStoryHouseScene::initStory() {
    settings().remove(keys::kStoryCook);
    storyState_ = kReading;
    lineIndex_ = 0;

    const std::int32_t index = settings().getInt(keys::kStoryIndex);
    const std::vector<StoryData> stories = storyDataArray();
    story_ = StoryData{};
    if (static_cast<unsigned>(index) < stories.size()) story_ = stories[index];
    if (story_.defaultPid.empty()) {
        // A story without its cat cannot be told: the visit runs as if there were none, so the
        // first tap clears the screen, the next one leaves, and the index stays.
        story_ = StoryData{};
        showToast(kNoStoryText, kNoStoryToastSeconds);
        return;
    }

    // Line 0 names the story's own cat, even when another cat speaks it.
    speakerPid_ = numberOf(story_.defaultPid);
    if (!story_.contentArray.empty()) showLine(converString(story_.contentArray.front()));
    if (!story_.contentPidArray.empty()) speakerPid_ = numberOf(story_.contentPidArray.front());
    updateAvator();
    storyType_ = numberOf(story_.type);
}

void PLStoryHouseScene::onCloseBtnAction() {
    engine::Director::get().popScene();
}

void PLStoryHouseScene::updateAvator() {
    if (avatarSprite_) {
        avatarSprite_->removeFromParent();
        avatarSprite_ = nullptr;
    }
    const std::string picture = petDicDataWithPid(speakerPid_).stringValue("petURL");
    if (picture.empty()) {
        engine::log("storyAvatarPid->" + std::to_string(speakerPid_) + " has no picture");
        return;
    }
    const VisibleArea area = VisibleArea::current();
    // The cat sits on the table's top, whatever the width of the screen makes the table's height.
    const float seat = area.oy + kTableBottom + kTableSeat * kTableAspect * area.w;
    avatarSprite_ =
        placePicture(*this, picture, {area.ox + kAvatarSide / 2, seat + kAvatarSide / 2},
                     {kAvatarSide, kAvatarSide}, kTableZ);
    if (avatarSprite_) {
        CatLife::start(*avatarSprite_, picture, avatarSprite_->contentSize(),
                       static_cast<std::uint64_t>(speakerPid_));
    }
}

std::string PLStoryHouseScene::converString(std::string_view text) const {
    const std::string me = textForKey("storyMeName");
    const std::string petName = localizedField(petDicDataWithPid(speakerPid_), "petName");
    return replaceString(replaceString(text, kMeMarker, me), kPetNameMarker, petName);
}

std::string PLStoryHouseScene::replaceString(std::string_view text, std::string_view marker,
                                             std::string_view replacement) {
    std::string result(text);
    if (result.empty() || marker.empty()) return result;
    std::size_t at = result.find(marker);
    while (at != std::string::npos) {
        result.replace(at, marker.size(), replacement);
        at = result.find(marker, at + replacement.size());
    }
    return result;
}

int PLStoryHouseScene::checkRusltState() const {
    const std::int32_t fid = settings().getInt(keys::kStoryCook);
    for (const std::string& wanted : story_.wantFoodArray) {
        if (numberOf(wanted) == fid) return 1;
    }
    return 0;
}

void PLStoryHouseScene::onEnter() {
    engine::Scene::onEnter();
    if (storyState_ != kWaitingTask) return;
    // Back from the kitchen or the catch scene: the ending starts without a tap.
    taskPending_ = false;
    judgeTask();
    changeMakingResultState();
}

void PLStoryHouseScene::onTapAction() {
    switch (storyState_) {
        case kReading:
            advanceReading();
            break;
        case kWaitingTask:
            // Without a task scene (it could not be made) a tap judges at once.
            if (taskPending_) return;
            judgeTask();
            break;
        case kFinished:
            engine::Director::get().popScene();
            break;
        default:
            break;
    }
    changeMakingResultState();
}

void PLStoryHouseScene::advanceReading() {
    const auto& lines = story_.contentArray;
    if (!lines.empty() && lineIndex_ < lines.size() - 1) {
        ++lineIndex_;
        if (lineIndex_ < story_.contentPidArray.size()) {
            speakerPid_ = numberOf(story_.contentPidArray[lineIndex_]);
            updateAvator();
        }
        showLine(converString(lines[lineIndex_]));
    } else if (!story_.commentGoodArray.empty() || !story_.commentBadArray.empty()) {
        storyState_ = kWaitingTask;
        lineIndex_ = 0;
        startTask();
    } else {
        storyState_ = kFinished;
    }
}

void PLStoryHouseScene::startTask() {
    if (storyType_ == kCookingStory) {
        auto kitchen = PLCookingScene::createScene();
        if (!kitchen) return;
        kitchen->setFromStory(true);
        engine::Director::get().pushScene(std::move(kitchen));
        taskPending_ = true;
        return;
    }
    const int pid = speakerPid_ != 0 ? speakerPid_ : numberOf(story_.defaultPid);
    auto catchScene = PLCatchScene::createScene();
    if (!catchScene) return;
    if (!catchScene->initWithPid(pid)) {
        engine::log("PLStoryHouseScene: no catch for pid " + std::to_string(pid));
        return;
    }
    engine::Director::get().pushScene(std::move(catchScene));
    taskPending_ = true;
}

void PLStoryHouseScene::judgeTask() {
    storyState_ = checkRusltState() == 1 ? kGoodEnding : kBadEnding;
    // The catch was what a catch story gives: once its ending shows, the story is told.
    if (storyType_ != kCookingStory) completeStory(0);
}

void PLStoryHouseScene::changeMakingResultState() {
    if (storyState_ == kFinished) {
        changeEndingResult();
        return;
    }
    if (storyState_ != kGoodEnding && storyState_ != kBadEnding) return;

    const bool good = storyState_ == kGoodEnding;
    const auto& lines = good ? story_.commentGoodArray : story_.commentBadArray;
    const auto& pids = good ? story_.commentGoodPidArray : story_.commentBadPidArray;
    if (lineIndex_ >= lines.size()) {
        changeEndingResult();
        return;
    }
    if (lineIndex_ < pids.size()) {
        speakerPid_ = numberOf(pids[lineIndex_]);
        updateAvator();
    }
    showLine(converString(lines[lineIndex_]));
    ++lineIndex_;
}

void PLStoryHouseScene::changeEndingResult() {
    if (storyState_ == kGoodEnding || storyState_ == kBadEnding) {
        if (storyType_ == kCookingStory) payReward();
        storyState_ = kFinished;
    } else if (storyState_ == kFinished) {
        clearScene();
    }
}

void PLStoryHouseScene::payReward() {
    const std::int32_t fid = settings().getInt(keys::kStoryCook);
    int reward = 0;
    if (fid >= 1) {
        const int price = foodDicDataWithFid(fid).intValue("foodPrice");
        reward = storyState_ == kGoodEnding ? 2 * price : price;
    }
    completeStory(reward);
    // The coins paid, shown with a coin.
    if (PLToast* toast = showToast("+ $" + std::to_string(reward), kRewardToastSeconds)) {
        toast->setIcon(kCoinPicture);
    }
}

// The next visit tells the next story, and the story's coins are paid, in one write: a close or
// a kill at any moment leaves both or neither, so no story pays twice.
void PLStoryHouseScene::completeStory(int coins) {
    if (indexAdvanced_) return;
    indexAdvanced_ = true;
    const platform::SettingsBatch together(settings());
    addToSavedInt(keys::kStoryIndex, 1);
    if (coins != 0) addToSavedInt(keys::kCoins, coins);
    // The food cooked for a cooking story is used up by its reward.
    if (storyType_ == kCookingStory) settings().remove(keys::kStoryCook);
}

void PLStoryHouseScene::clearScene() {
    if (avatarSprite_) avatarSprite_->setVisible(false);
    showLine("");
    if (indexAdvanced_) return;
    indexAdvanced_ = true;
    if (!story_.contentArray.empty()) addToSavedInt(keys::kStoryIndex, 1);
}

void PLStoryHouseScene::showLine(const std::string& line) {
    if (storyLabel_) storyLabel_->setString(line);
}

PLToast* PLStoryHouseScene::showToast(std::string_view text, float duration) {
    PLToast* toast = PLToast::show(*this, text, kToastFontSize, duration);
    if (toast) motion::popIn(*toast);
    return toast;
}

}  // namespace pl
