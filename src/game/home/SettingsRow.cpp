#include "game/home/SettingsRow.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/shell/GameStyle.h"
#include "game/shell/LabelFitting.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"

namespace pl {
namespace {

constexpr const char* kPillPicture = "settings/settings_row.png";
constexpr float kIconSide = 16;
constexpr float kIconCentreX = 18;
// The text stands between the picture and the pill's right end, a little above the middle:
// the pill's rim takes its bottom.
constexpr float kTextLeft = 29;
constexpr float kTextRight = 8;
constexpr float kTextRise = 1;
constexpr float kTextSize = 9;
constexpr float kSmallestTextSize = 6.5f;
constexpr int kPillZ = 0;
constexpr int kIconZ = 1;
constexpr int kTextZ = 2;

}  // namespace

std::shared_ptr<SettingsRow> SettingsRow::create(std::string_view name, float width,
                                                 std::function<void()> onPress) {
    auto row = std::make_shared<SettingsRow>();
    if (!row->init(name, width, std::move(onPress))) return nullptr;
    return row;
}

bool SettingsRow::init(std::string_view name, float width, std::function<void()> onPress) {
    setName(std::string(name));
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({width, kHeight});
    if (!placePicture(*this, kPillPicture, {width / 2, kHeight / 2}, {width, kHeight}, kPillZ)) {
        return false;
    }
    makePressable(*this, std::move(onPress));
    return true;
}

void SettingsRow::show(std::string_view icon, std::string_view text) {
    if (icon_) icon_->removeFromParent();
    icon_ = placePicture(*this, icon, {kIconCentreX, kHeight / 2 + kTextRise},
                         {kIconSide, kIconSide}, kIconZ);
    if (!label_) {
        auto label = engine::Label::createWithTTF(text, kGameFont, kTextSize);
        if (!label) return;
        label->setColor(kTextColour);
        label_ = label.get();
        addChild(std::move(label), kTextZ);
    }
    label_->setString(text);
    const float room = contentSize().width - kTextLeft - kTextRight;
    fitLabelToWidth(*label_, kTextSize, kSmallestTextSize, room);
    label_->setPosition({kTextLeft + room / 2, kHeight / 2 + kTextRise});
}

}  // namespace pl
