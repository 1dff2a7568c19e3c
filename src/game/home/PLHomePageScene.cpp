#include "game/home/PLHomePageScene.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/catalogue/HomePositions.h"
#include "game/catalogue/InfoDict.h"
#include "game/home/GardenButterfly.h"
#include "game/home/GardenPhoto.h"
#include "game/home/GardenSky.h"
#include "game/home/PLBellButton.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLFoodButton.h"
#include "game/home/PLGiftButton.h"
#include "game/home/PLHomeBookButton.h"
#include "game/home/PLHomeButton.h"
#include "game/home/PLSettingsButton.h"
#include "game/home/PLSettingsPanel.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/RoundedRect.h"
#include "game/shell/SavedNumbers.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "game/story/PLStoryHouseScene.h"
#include "platform/Services.h"
#include "platform/SettingsBatch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pl {

namespace {

constexpr const char* kBackgroundPicture = "homepage/homepage_bg.png";
// The same garden with more lawn and sky at both sides, for screens wider than a phone's.
constexpr const char* kWideBackgroundPicture = "homepage/homepage_bg_wide.png";
// How much wider than the garden itself the wide picture is.
constexpr float kWideBackgroundWidening = 1.43f;
constexpr const char* kHousePicture = "homepage/homepage_house.png";
constexpr const char* kLevel = "1";
// The garden picture and the cat level view are this many widths high.
constexpr float kGardenAspect = 1.945f;
// The widest the garden is drawn for the screen's height: that of a 9:16 phone.
constexpr float kWidestGardenForHeight = 9.0f / 16.0f;
// How far above the bottom slots the lowest cat stands, at least.
constexpr float kClearOfSlots = 1;
// The colour at the top of the garden picture's sky. A frame taller than the garden picture
// (a phone longer than 1.945 widths) shows the backdrop above it, which must read as more sky.
constexpr engine::Color4B kSkyTop{169, 220, 250, 255};
// The colour of the flower border along the garden picture's bottom edge, which a lifted garden
// shows below itself.
constexpr engine::Color4B kLawnBottom{134, 199, 119, 255};
constexpr int kStartingCoins = 500;
constexpr int kFirstGiftId = 1;
constexpr engine::Vec2 kHouseOffset{42, 162};
constexpr engine::Size kHouseSize{80, 83.4f};
constexpr float kGiftGuideTextRise = 60;
constexpr float kGiftGuideFingerRise = 10;

// The clouds over the garden's sky, in the frame of the garden places (447 units wide, y from
// the picture's top): x, y, size. The two at the ends show only on the wide garden's sides.
struct Cloud {
    float x;
    float yFromTop;
    float size;
    bool wideOnly;
};
constexpr Cloud kClouds[] = {{90, 120, 1.1f, false},
                             {250, 92, 0.8f, false},
                             {420, 170, 0.7f, false},
                             {-50, 150, 0.8f, true},
                             {500, 110, 0.75f, true}};
// The cloud picture's width at size 1, in the garden's units.
constexpr float kCloudUnitsWide = 72;
constexpr float kFirstButterfly = 12;
constexpr std::uint64_t kButterflySeed = 11;

constexpr int kBackdropZ = 1;
constexpr int kHouseZ = 2;
constexpr int kCatLevelViewZ = 10;
constexpr int kSlotZ = 20;
constexpr int kTopButtonZ = 30;
constexpr int kButterflyZ = 15;
// What lies at this z or above is the player's controls, which a photo of the garden leaves out.
constexpr int kControlsZ = kSlotZ;
constexpr int kCaptionZ = kControlsZ - 1;
constexpr float kCaptionSize = 7;
constexpr float kCaptionMargin = 4;
constexpr float kCaptionPadding = 3;
constexpr engine::Color4F kCaptionShade{0.16f, 0.12f, 0.1f, 0.35f};

platform::SettingsStore& settings() {
    return platform::services().settings();
}

// Null when the guide cannot be set up; addGuide accepts that, so callers pass the result on
// unchecked.
std::shared_ptr<PLHomeGuideView> centredGuide(const char* textKey) {
    auto guide = PLHomeGuideView::create();
    if (!guide || !guide->initWithText(textKey)) return nullptr;
    return guide;
}

// Takes the old button off the scene and returns the new one for the caller to store. The caller
// must overwrite its pointer with the result, null included, since the old button may be gone once
// the tree lets go of it.
template <class Button>
Button* replaceSlot(engine::Node& scene, Button* old, const InfoDict& info) {
    if (old) old->removeFromParent();
    auto button = Button::create();
    if (!button->initWithDictionary(info)) return nullptr;
    // Taken before the move below leaves the shared pointer empty.
    Button* observer = button.get();
    scene.addChild(std::move(button), kSlotZ);
    return observer;
}

}  // namespace

std::shared_ptr<PLHomePageScene> PLHomePageScene::createScene() {
    auto scene = std::make_shared<PLHomePageScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

// A picture or cat view that cannot be made is left out and its member stays null; the page is
// still shown.
bool PLHomePageScene::init() {
    giveFirstRunPresents();
    addGarden();
    addCatLevelView();
    addTopButtons();
    addHouse();
    return true;
}

void PLHomePageScene::giveFirstRunPresents() {
    // Each present is saved with the flag that says it was given: never twice, never lost.
    const platform::SettingsBatch presents(settings());
    if (!settings().getBool(keys::kHomePageUsed)) {
        settings().setBool(keys::kHomePageUsed, true);
        // Added to what is saved rather than written over it, so gifts already owned are kept. The
        // coins below work the same way, under a flag of their own: progress that has one flag but
        // not the other gets just the present it lacks.
        addToSavedInt(keys::giftsOwned(kFirstGiftId), 1);
        addGuide(centredGuide("homepageGuideText"));
    }
    if (!settings().getBool(keys::kFirstMoneyGiven)) {
        settings().setBool(keys::kFirstMoneyGiven, true);
        addToSavedInt(keys::kCoins, kStartingCoins);
    }
}

engine::Rect PLHomePageScene::gardenRect(const VisibleArea& area) {
    const float width = std::min(area.w, area.h * kWidestGardenForHeight);
    return {area.ox + (area.w - width) / 2, area.oy + liftOverSlots(area, width), width,
            kGardenAspect * width};
}

// On the narrow garden of a phone taller than 9:16 the lowest place would stand a cat on the
// bottom slots: the garden is lifted just clear of them.
float PLHomePageScene::liftOverSlots(const VisibleArea& area, float gardenWidth) {
    float lowest = PLCatLevelView::kPositionFrameWidth;
    for (const InfoDict& place : positionArrayWithLevel(kLevel)) {
        lowest = std::min(lowest, place.floatValue("y"));
    }
    const float slotsTop =
        PLHomeButton::slotCorner(area, 1).y + PLHomeButton::kSide + kClearOfSlots - area.oy;
    return std::max(0.0f, slotsTop - lowest * gardenWidth / PLCatLevelView::kPositionFrameWidth);
}

void PLHomePageScene::addGarden() {
    const VisibleArea area = VisibleArea::current();
    const engine::Rect garden = gardenRect(area);
    addChild(engine::LayerColor::create(kSkyTop), kBackdropZ);
    const float lift = garden.minY() - area.oy;
    if (lift > 0) {
        auto lawn = engine::LayerColor::create(kLawnBottom, area.w, garden.minY());
        lawn->setPosition({area.ox, 0});
        addChild(std::move(lawn), kBackdropZ);
    }
    const bool wide = garden.size.width < area.w;
    const engine::Size shown =
        wide ? engine::Size{garden.size.width * kWideBackgroundWidening, garden.size.height}
             : garden.size;
    placePicture(*this, wide ? kWideBackgroundPicture : kBackgroundPicture, {garden.midX(), lift},
                 shown, kBackdropZ, {0.5f, 0});
    addSkyAndWings(garden, wide, shown.width);
}

// The garden picture's sky is clear: clouds drift over it, and a butterfly now and then.
void PLHomePageScene::addSkyAndWings(const engine::Rect& garden, bool wide, float shownWidth) {
    const float unit = garden.size.width / PLCatLevelView::kPositionFrameWidth;
    const float top = garden.maxY();
    auto sky = GardenSky::create(garden.midX() - shownWidth / 2, garden.midX() + shownWidth / 2);
    for (const Cloud& cloud : kClouds) {
        if (cloud.wideOnly && !wide) continue;
        sky->addCloud({garden.minX() + cloud.x * unit, top - cloud.yFromTop * unit},
                      kCloudUnitsWide * cloud.size * unit);
    }
    addChild(std::move(sky), kBackdropZ);
    if (auto butterfly = GardenButterfly::create(garden, kFirstButterfly, kButterflySeed)) {
        addChild(std::move(butterfly), kButterflyZ);
    }
}

void PLHomePageScene::addCatLevelView() {
    auto view = PLCatLevelView::create();
    if (!view->initLevelView(kLevel, gardenRect(VisibleArea::current()))) return;
    catLevelView_ = view.get();
    addChild(std::move(view), kCatLevelViewZ);
}

void PLHomePageScene::addTopButtons() {
    auto bell = PLBellButton::create();
    if (bell->makeup()) addChild(std::move(bell), kTopButtonZ);
    auto book = PLHomeBookButton::create();
    if (book->makeup()) addChild(std::move(book), kTopButtonZ);
    auto settingsButton = PLSettingsButton::create();
    if (settingsButton->makeup([this] { openSettings(); })) {
        addChild(std::move(settingsButton), kTopButtonZ);
    }
}

PLSettingsPanel* PLHomePageScene::openSettings() {
    for (const auto& child : children()) {
        if (auto* shown = dynamic_cast<PLSettingsPanel*>(child.get())) return shown;
    }
    auto panel = PLSettingsPanel::create({
        .languageChanged = [this] { relabel(); },
        .takePhoto = [this] { GardenPhoto::take(*this); },
    });
    PLSettingsPanel* const opened = panel.get();
    if (panel) addChild(std::move(panel), PLSettingsPanel::kZ);
    return opened;
}

// A progress file the player dropped onto the window, or picked: the settings show what it
// holds. Only while the garden is the screen shown.
void PLHomePageScene::takeFiles(bool take) {
    platform::PlayerFiles* files = platform::services().playerFiles();
    if (!files) return;
    if (!take) {
        files->listenForArrivals({});
        return;
    }
    files->listenForArrivals([this](const std::filesystem::path& file) {
        if (PLSettingsPanel* panel = openSettings()) panel->askToLoad(file);
    });
}

void PLHomePageScene::relabel() {
    if (catLevelView_) catLevelView_->relabel();
}

std::optional<engine::Image> PLHomePageScene::photographGarden(std::string_view caption) {
    std::vector<engine::Node*> hidden;
    for (const auto& child : children()) {
        if (child->localZOrder() >= kControlsZ && child->isVisible()) {
            child->setVisible(false);
            hidden.push_back(child.get());
        }
    }
    engine::Node* const shownCaption = addCaption(caption);
    std::optional<engine::Image> photo = engine::Director::get().photograph();
    if (shownCaption) shownCaption->removeFromParent();
    for (engine::Node* node : hidden) node->setVisible(true);
    return photo;
}

// Light text on a soft dark pill, which reads on the lawn and on the flowers alike.
engine::Node* PLHomePageScene::addCaption(std::string_view caption) {
    auto label = engine::Label::createWithTTF(caption, kGameFont, kCaptionSize);
    if (!label) return nullptr;
    const engine::Size text = label->contentSize();
    const engine::Size pill{text.width + 2 * kCaptionPadding, text.height + kCaptionPadding};
    const VisibleArea area = VisibleArea::current();
    auto node = engine::Node::create();
    node->setPosition({area.ox + area.w - kCaptionMargin - pill.width, area.oy + kCaptionMargin});
    auto shade = engine::PolygonNode::create();
    shade->drawPolygon(roundedRect({{0, 0}, pill}, pill.height / 2), kCaptionShade, 0, {});
    node->addChild(std::move(shade), 0);
    label->setPosition({pill.width / 2, pill.height / 2});
    node->addChild(std::move(label), 1);
    engine::Node* const added = node.get();
    addChild(std::move(node), kCaptionZ);
    return added;
}

void PLHomePageScene::addHouse() {
    houseSprite_ =
        placePicture(*this, kHousePicture, gardenRect(VisibleArea::current()).origin + kHouseOffset,
                     kHouseSize, kHouseZ);
    if (houseSprite_) makePressable(*houseSprite_, [this] { onHouseTouchEnded(); });
}

void PLHomePageScene::onHouseTouchEnded() {
    // A second tap before the story scene takes over would push it twice. onEnter clears the guard
    // when the player is back.
    if (storyHouseOpened_) return;
    storyHouseOpened_ = true;
    auto story = PLStoryHouseScene::createScene();
    if (!story) return;
    story->initStory();
    engine::Director::get().pushScene(std::move(story));
}

// The slots read the settings only while they are set up, so a changed gift or food needs new
// buttons. Each replacement is drawn above the cats, at the same height as the one it replaces.
void PLHomePageScene::makeupGiftBtnUI() {
    giftButton1_ = replaceSlot(*this, giftButton1_, InfoDict{{"gbid", "1"}});
    giftButton2_ = replaceSlot(*this, giftButton2_, InfoDict{{"gbid", "2"}});
    foodButton_ = replaceSlot(*this, foodButton_, InfoDict{{"gbid", "3"}});
}

void PLHomePageScene::onEnter() {
    engine::Scene::onEnter();
    makeupGiftBtnUI();
    storyHouseOpened_ = false;
    showDueGuides();
    takeFiles(true);
}

void PLHomePageScene::onExit() {
    takeFiles(false);
    engine::Scene::onExit();
}

// The gift guide follows the first catch, the play guide comes once a gift is set out, and the
// food guide once food is. After the first catch giftSeen is still false here, so the play guide
// waits for a later entry even if a gift is already out. The food guide does not look at giftSeen
// and can appear together with either of the others.
void PLHomePageScene::showDueGuides() {
    // Both are read before any guide flag changes, so one entry never shows two steps of the
    // tour that follow each other.
    const bool catchSeen = settings().getBool(keys::kCatchSceneUsed);
    const bool giftSeen = settings().getBool(keys::kSawGiftGuide);
    const platform::SettingsBatch seen(settings());

    if (catchSeen && !giftSeen) {
        settings().setBool(keys::kSawGiftGuide, true);
        const VisibleArea area = VisibleArea::current();
        auto guide = PLHomeGuideView::create();
        if (guide &&
            guide->initWithText("homepageGiftGuideText", {area.w / 2, area.oy + kGiftGuideTextRise},
                                {area.w / 2, area.oy + kGiftGuideFingerRise})) {
            addGuide(std::move(guide));
        }
    }
    // One filled slot is enough, whichever it is.
    const bool giftSetOut =
        settings().getInt(keys::giftInSlot(1)) > 0 || settings().getInt(keys::giftInSlot(2)) > 0;
    if (catchSeen && giftSeen && !settings().getBool(keys::kSawPlayGuide) && giftSetOut) {
        settings().setBool(keys::kSawPlayGuide, true);
        addGuide(centredGuide("homepagePlayGuideText"));
    }
    if (catchSeen && !settings().getBool(keys::kSawFoodGuide) &&
        settings().getInt(keys::kFoodShown) > 0) {
        settings().setBool(keys::kSawFoodGuide, true);
        addGuide(centredGuide("homepageFoodBookGuideText"));
    }
}

void PLHomePageScene::addGuide(std::shared_ptr<engine::Node> guide) {
    if (guide) addChild(std::move(guide), kOverlayZ);
}

}  // namespace pl
