#include "game/shell/PLToast.h"

#include "engine/base/Log.h"
#include "engine/input/PressListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/time/CallFunc.h"
#include "engine/time/ScaleTo.h"
#include "engine/time/Sequence.h"
#include "game/shell/GameStyle.h"
#include "game/shell/VisibleArea.h"

namespace pl {

namespace {

constexpr int kBackgroundZ = 2;
constexpr int kTextZ = 3;
constexpr std::uint8_t kBackgroundOpacity = 150;
constexpr int kRemovalTag = 1;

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
    startTimedRemoval(duration);
}

void PLToast::startTimedRemoval(float duration) {
    stopActionByTag(kRemovalTag);
    // A scale to the scale it already has: the toast stays as it is until the call.
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto removal = engine::Sequence::create(
        {engine::ScaleTo::create(duration, 1), engine::CallFunc::create([self] {
             if (auto node = self.lock()) {
                 static_cast<PLToast&>(*node).removeSelf();
             }
         })});
    if (!removal) return;
    removal->setTag(kRemovalTag);
    runAction(std::move(removal));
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
        background->setContentSize({text.width + margin, text.height + margin * 0.5f});
        background->setPosition(textLabel_->position());
    }
    backgroundLayer_ = background.get();
    addChild(std::move(background), kBackgroundZ);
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
