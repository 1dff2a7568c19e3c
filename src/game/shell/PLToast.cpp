#include "game/shell/PLToast.h"

#include "engine/base/Log.h"
#include "engine/input/PressListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/Scheduler.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/VisibleArea.h"

#include <vector>

namespace pl {

namespace {

constexpr int kBackgroundZ = 2;
constexpr int kTextZ = 3;
constexpr std::uint8_t kBackgroundOpacity = 150;
constexpr const char* kExpiryKey = "toastExpiry";
constexpr float kIconGap = 3;

}  // namespace

std::shared_ptr<PLToast> PLToast::create(std::string_view text, int fontSize, float duration) {
    auto toast = std::make_shared<PLToast>();
    // A layer of no size: its children are centred on its position.
    toast->setIgnoreAnchorPointForPosition(true);
    toast->setContentSize({0, 0});
    toast->setPosition(VisibleArea::current().centre());
    toast->setText(text, fontSize, duration);
    if (!toast->textLabel_) {
        engine::log("PLToast: no label for the text, no toast shown");
        return nullptr;
    }
    toast->setBackgound();
    toast->closeOnTap();
    return toast;
}

PLToast* PLToast::show(engine::Node& scene, std::string_view text, int fontSize, float duration) {
    auto toast = create(text, fontSize, duration);
    if (!toast) return nullptr;
    std::vector<PLToast*> shown;
    for (const auto& child : scene.children()) {
        if (auto* old = dynamic_cast<PLToast*>(child.get())) shown.push_back(old);
    }
    for (PLToast* old : shown) old->removeSelf();
    PLToast* const added = toast.get();
    scene.addChild(std::move(toast), kToastZ);
    return added;
}

void PLToast::setText(std::string_view text, int fontSize, float duration) {
    if (textLabel_) {
        removeChild(*textLabel_);
        textLabel_ = nullptr;
    }
    fontSize_ = fontSize;
    // The game font at the toast's size; the text stays on one line unless it has line breaks.
    auto label = engine::Label::createWithTTF(text, kGameFont, static_cast<float>(fontSize));
    if (label) {
        label->setPosition({0, 0});
        textLabel_ = label.get();
        addChild(std::move(label), kTextZ);
    }
    duration_ = duration;
    if (shown_) startTimedRemoval();
}

void PLToast::onEnter() {
    engine::Node::onEnter();
    if (shown_) return;
    shown_ = true;
    startTimedRemoval();
}

void PLToast::startTimedRemoval() {
    std::weak_ptr<engine::Node> self = weak_from_this();
    // Never paused (the clock is on no screen), and replaced by a later start.
    engine::Director::get().scheduler().schedule(
        [self](float) {
            if (auto node = self.lock()) static_cast<PLToast&>(*node).removeSelf();
        },
        *expiryClock_, kExpiryKey, duration_, 0, 0, false);
}

void PLToast::setBackgound() {
    if (backgroundLayer_) {
        removeChild(*backgroundLayer_);
        backgroundLayer_ = nullptr;
    }
    auto background = engine::LayerColor::create({0, 0, 0, kBackgroundOpacity}, 0, 0);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setOpacity(kBackgroundOpacity);
    if (textLabel_) {
        const engine::Size text = textLabel_->contentSize();
        const auto margin = static_cast<float>(fontSize_);
        background->setContentSize({shownWidth() + margin, text.height + margin * 0.5f});
        background->setPosition({0, textLabel_->position().y});
    }
    backgroundLayer_ = background.get();
    addChild(std::move(background), kBackgroundZ);
}

bool PLToast::setIcon(std::string_view picture) {
    if (!textLabel_) return false;
    const float side = textLabel_->contentSize().height;
    engine::Sprite* icon = placePicture(*this, picture, {0, 0}, {side, side}, kTextZ);
    if (!icon) return false;
    if (icon_) removeChild(*icon_);
    icon_ = icon;
    // The picture and the text side by side, the pair centred on the toast.
    const float left = -shownWidth() / 2;
    icon_->setPosition({left + side / 2, textLabel_->position().y});
    textLabel_->setPosition(
        {left + side + kIconGap + textLabel_->contentSize().width / 2, textLabel_->position().y});
    setBackgound();
    return true;
}

// The text's width, with the picture beside it when there is one.
float PLToast::shownWidth() const {
    const float text = textLabel_ ? textLabel_->contentSize().width : 0;
    return icon_ ? icon_->contentSize().width + kIconGap + text : text;
}

void PLToast::closeOnTap() {
    addTouchListener(engine::makePressListener({
        .touchBox = [this] { return engine::worldTouchBox(*backgroundLayer_); },
        .onPress = [this] { removeSelf(); },
        .showPressed = {},
    }));
}

void PLToast::removeSelf() {
    removeFromParent();
}

}  // namespace pl
