#include "game/home/PLSettingsPanel.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "game/home/ProgressCopy.h"
#include "game/home/ProgressLoad.h"
#include "game/home/SettingsRow.h"
#include "game/shell/FileNotice.h"
#include "game/shell/LanguageChoice.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/RoundedRect.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace pl {
namespace {

constexpr engine::Color4B kDim{40, 30, 25, 120};
constexpr engine::Color4F kCardCream{1.0f, 0.969f, 0.91f, 1.0f};
constexpr engine::Color4F kCardEdge{0.84f, 0.69f, 0.53f, 1.0f};
constexpr engine::Color4F kCardShadow{0.29f, 0.2f, 0.12f, 0.12f};
constexpr engine::Vec2 kShadowStep{1.5f, -2.0f};
constexpr float kCardWidth = 156;
// Room left beside the card on the narrowest phones, where its close button reaches out.
constexpr float kSideRoom = 10;
constexpr float kRowInset = 8;
constexpr float kCardRadius = 9;
constexpr float kCardEdgeWidth = 1;
constexpr float kTopRoom = 30;  // the title's band
constexpr float kRowPitch = SettingsRow::kHeight + 5;
constexpr float kFootRoom = 20;  // the version's band
constexpr float kTitleSize = 12;
constexpr float kVersionSize = 7;
constexpr engine::Color3B kVersionColour{150, 130, 118};
constexpr float kCloseSide = 22;
constexpr const char* kClosePicture = "pet/closeButton.png";

constexpr int kBackdropZ = 0;
constexpr int kCardZ = 1;
constexpr int kCardPartZ = 2;

constexpr float kSummarySize = 8.5f;
constexpr float kSummarySideRoom = 12;

struct RowLook {
    const char* icon;
    std::string text;
};

RowLook lookOf(std::string_view name) {
    if (name == "sound") {
        const bool muted = platform::services().isSoundMuted();
        return {muted ? "settings/settings_sound_off.png" : "settings/settings_sound_on.png",
                textForKey(muted ? "settingsSoundOff" : "settingsSoundOn")};
    }
    if (name == "language") {
        const char* key = "settingsLanguageDevice";
        switch (currentLanguageChoice()) {
            case LanguageChoice::Chinese:
                key = "settingsLanguageChinese";
                break;
            case LanguageChoice::English:
                key = "settingsLanguageEnglish";
                break;
            case LanguageChoice::Device:
                break;
        }
        return {"settings/settings_language.png", textForKey(key)};
    }
    if (name == "save") return {"settings/settings_save.png", textForKey("settingsSaveCopy")};
    if (name == "load") return {"settings/settings_load.png", textForKey("settingsLoad")};
    if (name == "undo") return {"settings/settings_undo.png", textForKey("settingsUndoLoad")};
    if (name == "confirm") return {"settings/settings_load.png", textForKey("loadConfirm")};
    if (name == "cancel") return {"settings/settings_undo.png", textForKey("loadCancel")};
    return {"settings/settings_photo.png", textForKey("settingsPhoto")};
}

std::shared_ptr<engine::Label> cardLabel(float size, engine::Color3B colour) {
    auto label = engine::Label::createWithTTF("", kGameFont, size);
    if (label) label->setColor(colour);
    return label;
}

// The card's content afresh: what was there goes.
engine::Node& freshContent(engine::Node& card, engine::Node*& content) {
    if (content) content->removeFromParent();
    auto node = engine::Node::create();
    content = node.get();
    card.addChild(std::move(node), kCardPartZ);
    return *content;
}

}  // namespace

std::shared_ptr<PLSettingsPanel> PLSettingsPanel::create(Screen screen) {
    auto panel = std::make_shared<PLSettingsPanel>();
    if (!panel->init(std::move(screen))) return nullptr;
    return panel;
}

bool PLSettingsPanel::init(Screen screen) {
    screen_ = std::move(screen);
    rows_ = {"sound", "language", "save", "load"};
    if (ProgressLoad::canUndo()) rows_.push_back("undo");
    rows_.push_back("photo");
    const VisibleArea area = VisibleArea::current();
    const float width = std::min(kCardWidth, area.w - kSideRoom);
    const float height = kTopRoom + kRowPitch * static_cast<float>(rows_.size()) + kFootRoom;
    cardRect_ = {area.ox + (area.w - width) / 2, area.oy + (area.h - height) / 2, width, height};
    addBackdrop();
    addCard();
    if (!card_) return false;
    addTitleAndVersion();
    showSettings();
    addCloseButton();
    relabel();
    motion::popIn(*card_);
    soundShown_ = platform::services().sound().listenToMute([this](bool) { relabel(); });
    return true;
}

// The garden dimmed: modal, every touch is the panel's, and a tap beside the card closes it.
void PLSettingsPanel::addBackdrop() {
    const VisibleArea area = VisibleArea::current();
    auto backdrop = engine::LayerColor::create(kDim, area.w, area.h);
    backdrop->setPosition({area.ox, area.oy});
    auto listener = engine::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch& touch) { onBackdropTapped(touch.location); };
    backdrop->addTouchListener(std::move(listener));
    addChild(std::move(backdrop), kBackdropZ);
}

void PLSettingsPanel::onBackdropTapped(engine::Vec2 where) {
    if (!cardRect_.containsPoint(where)) close();
}

void PLSettingsPanel::addCard() {
    // A node at the card's centre, so that it pops in about its middle.
    auto card = engine::Node::create();
    card->setContentSize(cardRect_.size);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition({cardRect_.midX(), cardRect_.midY()});
    auto shape = engine::PolygonNode::create();
    shape->drawPolygon(roundedRect({kShadowStep, cardRect_.size}, kCardRadius), kCardShadow, 0, {});
    shape->drawPolygon(roundedRect({{0, 0}, cardRect_.size}, kCardRadius), kCardCream,
                       kCardEdgeWidth, kCardEdge);
    card->addChild(std::move(shape), 0);
    card_ = card.get();
    addChild(std::move(card), kCardZ);
}

void PLSettingsPanel::addTitleAndVersion() {
    const engine::Size size = cardRect_.size;
    if (auto title = cardLabel(kTitleSize, kTextColour)) {
        title->setPosition({size.width / 2, size.height - kTopRoom / 2});
        title_ = title.get();
        card_->addChild(std::move(title), kCardPartZ);
    }
    if (auto version = cardLabel(kVersionSize, kVersionColour)) {
        version->setPosition({size.width / 2, kFootRoom / 2});
        version_ = version.get();
        card_->addChild(std::move(version), kCardPartZ);
    }
}

// In the card's top-right corner, half over its edge, as a sticker; the Back key presses it.
void PLSettingsPanel::addCloseButton() {
    const engine::Size size = cardRect_.size;
    auto atCorner = [size](engine::Size) {
        return engine::Vec2{size.width - kCloseSide / 2 + 4, size.height - kCloseSide / 2 + 4};
    };
    auto menu = decor::imageButton(kClosePicture, kClosePicture, atCorner, [this] { close(); });
    if (!menu || menu->children().empty()) return;
    auto* button = dynamic_cast<engine::MenuItem*>(menu->children().front().get());
    if (!button) return;
    const engine::Size picture = button->contentSize();
    if (picture.width > 0) button->setScale(kCloseSide / picture.width);
    button->setName("close");
    button->setPressedByBack(true);
    card_->addChild(std::move(menu), kCardPartZ + 1);
}

float PLSettingsPanel::rowCentreY(int index) const {
    return cardRect_.size.height - kTopRoom - SettingsRow::kHeight / 2 -
           kRowPitch * static_cast<float>(index);
}

void PLSettingsPanel::addRow(const char* name, float centreY, std::function<void()> action) {
    auto control =
        SettingsRow::create(name, cardRect_.size.width - 2 * kRowInset, std::move(action));
    if (!control) return;
    control->setPosition({cardRect_.size.width / 2, centreY});
    content_->addChild(std::move(control), kCardPartZ);
}

std::function<void()> PLSettingsPanel::actionOf(std::string_view row) {
    using Action = void (PLSettingsPanel::*)();
    static constexpr std::pair<std::string_view, Action> kActions[] = {
        {"sound", &PLSettingsPanel::toggleSound}, {"language", &PLSettingsPanel::stepLanguage},
        {"save", &PLSettingsPanel::saveCopy},     {"load", &PLSettingsPanel::loadFile},
        {"undo", &PLSettingsPanel::undoLoad},     {"photo", &PLSettingsPanel::photo},
    };
    for (const auto& entry : kActions) {
        if (entry.first == row) return [this, action = entry.second] { (this->*action)(); };
    }
    return {};
}

// From the top; their names are what scripted play and the tests know them by.
void PLSettingsPanel::showSettings() {
    freshContent(*card_, content_);
    fileToLoad_.clear();
    int index = 0;
    for (const char* name : rows_) addRow(name, rowCentreY(index++), actionOf(name));
    relabel();
}

// What the file holds above, and the two answers in the card's last two places.
void PLSettingsPanel::showLoadChoice(const std::string& summary) {
    freshContent(*card_, content_);
    const int rowCount = static_cast<int>(rows_.size());
    const float answersTop = rowCentreY(rowCount - 2) + SettingsRow::kHeight / 2;
    const float questionTop = cardRect_.size.height - kTopRoom;
    if (auto label = cardLabel(kSummarySize, kTextColour)) {
        label->setMaxLineWidth(cardRect_.size.width - 2 * kSummarySideRoom);
        label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setString(summary);
        label->setPosition({cardRect_.size.width / 2, (questionTop + answersTop) / 2});
        content_->addChild(std::move(label), kCardPartZ);
    }
    addRow("confirm", rowCentreY(rowCount - 2), [this] { loadChosen(); });
    addRow("cancel", rowCentreY(rowCount - 1), [this] { showSettings(); });
    relabel();
}

// Between the card's foot and the screen's.
engine::Vec2 PLSettingsPanel::toastCentre() const {
    const VisibleArea area = VisibleArea::current();
    return {cardRect_.midX(), (area.oy + cardRect_.minY()) / 2};
}

SettingsRow* PLSettingsPanel::row(const char* name) const {
    for (const auto& child : content_->children()) {
        if (child->name() == name) return dynamic_cast<SettingsRow*>(child.get());
    }
    return nullptr;
}

void PLSettingsPanel::relabel() {
    if (title_) title_->setString(textForKey("settingsTitle"));
    if (version_) {
        version_->setString(
            fillPlaceholder(textForKey("settingsVersion"), platform::services().version()));
    }
    for (const auto& child : content_->children()) {
        if (auto* control = dynamic_cast<SettingsRow*>(child.get())) {
            const RowLook look = lookOf(control->name());
            control->show(look.icon, look.text);
        }
    }
}

void PLSettingsPanel::close() {
    if (!parent()) return;
    engine::Director::get().holdTouches(engine::Director::kSecondsTouchesHeldAfterClose);
    // The engine keeps the panel alive until the handler that closes it returns.
    removeFromParent();
}

void PLSettingsPanel::toggleSound() {
    // The sound's listeners show the change: the panel's row and the toast.
    platform::services().setSoundMuted(!platform::services().isSoundMuted());
}

void PLSettingsPanel::stepLanguage() {
    chooseLanguage(nextLanguageChoice(currentLanguageChoice()));
    relabel();
    if (screen_.languageChanged) screen_.languageChanged();
}

void PLSettingsPanel::saveCopy() {
    if (parent()) ProgressCopy::offer(*parent());
}

// The browser's picker; on the desktop, the window takes a dropped file.
void PLSettingsPanel::loadFile() {
    platform::PlayerFiles* files = platform::services().playerFiles();
    if (!files || !files->askForFile(platform::PlayerFiles::Kind::Progress)) {
        tell("loadDropHintText");
    }
}

void PLSettingsPanel::askToLoad(const std::filesystem::path& file) {
    std::string why;
    const std::optional<ProgressLoad::Summary> summary = ProgressLoad::read(file, why);
    if (!summary) {
        engine::log("settings->" + why);
        tell("loadRefusedText");
        return;
    }
    std::string text = textForKey("loadSummaryText");
    for (const std::string& value :
         {std::to_string(summary->coins), std::to_string(summary->catsCaught), summary->savedOn}) {
        text = fillPlaceholder(text, value);
    }
    showLoadChoice(text);
    fileToLoad_ = file;
}

void PLSettingsPanel::loadChosen() {
    std::string why;
    if (fileToLoad_.empty() || !ProgressLoad::load(fileToLoad_, why)) {
        engine::log("settings->the progress file was not loaded: " + why);
        showSettings();
        tell("loadFailedText");
        return;
    }
    ProgressLoad::restartGame("progressLoadedText");
}

void PLSettingsPanel::undoLoad() {
    std::string why;
    if (!ProgressLoad::undo(why)) {
        engine::log("settings->the earlier progress was not had back: " + why);
        tell("loadFailedText");
        return;
    }
    ProgressLoad::restartGame("loadUndoneText");
}

void PLSettingsPanel::tell(std::string_view textKey) {
    if (parent()) tellAboutFile(*parent(), textKey);
}

void PLSettingsPanel::photo() {
    const std::function<void()> takePhoto = screen_.takePhoto;
    close();
    if (takePhoto) takePhoto();
}

}  // namespace pl
