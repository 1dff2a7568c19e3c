#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

namespace pl {

class PLCatLevelView;
class PLFoodButton;
class PLGiftButton;
class PLSettingsPanel;
struct VisibleArea;

// The garden with the cat house: the root of the scene stack for the whole run. It gives the
// first-run presents, holds the visiting cats and the five home buttons, shows the home guides
// when they become due and opens the story house when the house is tapped.
class PLHomePageScene : public engine::Scene {
public:
    // Null when the scene cannot be set up; then nothing is shown.
    static std::shared_ptr<PLHomePageScene> createScene();

    // Where the garden picture, the cats' places and the house lie: the visible rectangle's
    // width on a phone of 9:16 and on taller ones; on a wider screen (a tablet) the width of a
    // 9:16 screen of its height, centred, so that the garden shows as on a phone and every
    // visiting cat stands on the screen, clear of the buttons in its corners. On a phone taller
    // than 9:16 it stands a little up, clear of the bottom slots.
    static engine::Rect gardenRect(const VisibleArea& area);

    // Throws away the two gift slots and the food slot and makes them again from what is set
    // out now. Called each time the scene enters the stage.
    void makeupGiftBtnUI();

    // Rebuilds the slots, clears the house guard and shows the guides that have become due.
    void onEnter() override;
    void onExit() override;

    // Opens the settings over the garden, unless they are open; the panel shown, or null when
    // it cannot be drawn.
    PLSettingsPanel* openSettings();
    // The garden's own texts (the visiting cats' tips) in the language the game speaks now.
    void relabel();
    // The garden as it stands, drawn now without the buttons, panels, guides and toasts above
    // it, with the caption in its bottom-right corner; nothing when the screen cannot be read.
    std::optional<engine::Image> photographGarden(std::string_view caption);

    engine::Sprite* houseSprite() const { return houseSprite_; }
    PLGiftButton* giftButton1() const { return giftButton1_; }
    PLGiftButton* giftButton2() const { return giftButton2_; }
    PLFoodButton* foodButton() const { return foodButton_; }
    PLCatLevelView* catLevelView() const { return catLevelView_; }
    bool storyHouseOpened() const { return storyHouseOpened_; }

private:
    static float liftOverSlots(const VisibleArea& area, float gardenWidth);
    bool init();
    void giveFirstRunPresents();
    void addGarden();
    void addSkyAndWings(const engine::Rect& garden, bool wide, float shownWidth);
    void addCatLevelView();
    void addTopButtons();
    // The photo's caption, owned by the scene.
    engine::Node* addCaption(std::string_view caption);
    void addHouse();
    void showDueGuides();
    void addGuide(std::shared_ptr<engine::Node> guide);
    void onHouseTouchEnded();
    void takeFiles(bool take);

    // Non-owning: the tree owns them.
    engine::Sprite* houseSprite_ = nullptr;
    PLGiftButton* giftButton1_ = nullptr;
    PLGiftButton* giftButton2_ = nullptr;
    PLFoodButton* foodButton_ = nullptr;
    PLCatLevelView* catLevelView_ = nullptr;
    bool storyHouseOpened_ = false;
};

}  // namespace pl
