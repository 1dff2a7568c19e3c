#include "game/cooking/PLCookSuccess.h"

#include "engine/base/Log.h"
#include "engine/input/PressListener.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/shell/ButtonSound.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/Pictures.h"
#include "game/shell/PressedLook.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <string>

namespace pl {

namespace {

constexpr float kPanelSide = 120;
constexpr float kFoodSide = 60;
constexpr float kMessageSize = 9;
// The message keeps its size and wraps inside the banner that the background picture draws
// behind it, which has room for two lines; only a message that two lines cannot hold shrinks.
constexpr float kMessageWidth = 92;
constexpr int kMessageLines = 2;
constexpr float kSmallestMessageSize = 6;
constexpr const char* kFailurePicture = "cooking/food_baozi.png";
constexpr const char* kNextButtonPicture = "catch/catchNextButton.png";
constexpr int kNextButtonZ = 20;

}  // namespace

std::shared_ptr<PLCookSuccess> PLCookSuccess::create() {
    return std::make_shared<PLCookSuccess>();
}

PLCookSuccess::PLCookSuccess() = default;
PLCookSuccess::~PLCookSuccess() = default;

bool PLCookSuccess::initWithFoodKey(std::string_view code) {
    cookedFid_ = 0;
    matched_ = false;
    const VisibleArea area = VisibleArea::current();
    setContentSize({kPanelSide, kPanelSide});
    setAnchorPoint({0.5f, 0.5f});
    setPosition({area.ox + area.w / 2, area.oy + area.h / 2 + 10});

    addBackground();
    addMessageLabel();
    findFood(code);
    addNextButton();
    listenForConfirm();
    motion::popIn(*this);
    return true;
}

void PLCookSuccess::addBackground() {
    placePicture(*this, "cooking/cookSuccessBg.png", {kPanelSide / 2, kPanelSide / 2},
                 {kPanelSide, kPanelSide});
}

void PLCookSuccess::addMessageLabel() {
    auto label = engine::Label::createWithTTF("", kGameFont, kMessageSize, {kMessageWidth, 0},
                                              engine::TextHAlignment::Center,
                                              engine::TextVAlignment::Center);
    if (!label) return;
    engine::TextStyle style = label->style();
    style.maxLines = kMessageLines;
    style.minSize = kSmallestMessageSize;
    label->setStyle(style);
    label->setColor({0, 0, 0});
    label->setPosition({kPanelSide / 2, 105});
    messageLabel_ = label.get();
    addChild(label);
}

void PLCookSuccess::findFood(std::string_view code) {
    std::string picture = kFailurePicture;
    std::string name;
    // Codes are compared as text: "01622" and "1622" are different codes. Every food is
    // looked at; the codes of the catalogue are unique.
    for (const InfoDict& food : foodArray()) {
        if (food.stringValue("cookBook") != code) continue;
        picture = food.stringValue("foodURL");
        name = localizedField(food, "foodName");
        cookedFid_ = food.intValue("fid");
        matched_ = true;
    }
    engine::log("cookCode->" + std::string(code));
    if (messageLabel_) {
        messageLabel_->setString(matched_ ? fillPlaceholder(textForKey("cookSuccess"), name)
                                          : textForKey("cookFailed"));
    }
    addFoodPicture(picture);
}

void PLCookSuccess::addFoodPicture(const std::string& picture) {
    foodPicture_ = placePicture(*this, picture, {kPanelSide / 2, 65}, {kFoodSide, kFoodSide});
}

void PLCookSuccess::addNextButton() {
    nextButton_ =
        placePicture(*this, kNextButtonPicture, {kPanelSide / 2, 20}, {40, 20}, kNextButtonZ);
}

// Anywhere on the panel confirms, once the taps that cooked it are over.
void PLCookSuccess::listenForConfirm() {
    engine::Director::get().holdTouches(kResultPanelQuietSeconds);
    addTouchListener(engine::makePressListener({
        .touchBox = [this] { return engine::worldTouchBox(*this); },
        .onPress = withButtonSound([this] { confirm(); }),
        .showPressed = PressedLook::of(nextButton_),
    }));
}

void PLCookSuccess::confirm() {
    if (!matched_) {
        // The kitchen shows again, as after a closed screen.
        engine::Director::get().holdTouches(engine::Director::kSecondsTouchesHeldAfterClose);
        removeFromParent();
        return;
    }
    const char* key = fromStory_ ? keys::kStoryCook : keys::kFoodShown;
    platform::services().settings().setInt(key, cookedFid_);
    engine::log(std::string(key) + "->" + std::to_string(cookedFid_));
    engine::Director::get().popScene();
}

}  // namespace pl
