#pragma once

#include "engine/scene/Node.h"
#include "game/shell/GameStyle.h"
#include "game/shell/ToastPlace.h"
#include "platform/Sound.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class LayerColor;
class PolygonNode;
}  // namespace engine

namespace pl {

class SettingsRow;

// The settings, over the home page: the garden dimmed, and on it a card with the sound, the
// language, a copy of the progress to keep, a progress file to load (and, after a load, the
// way back to the progress it replaced), a photo of the garden, and the game's version at its
// foot. A progress file, picked or dropped onto the window, is shown by what it holds, and
// loaded only when the player says so. It takes every touch while shown; its close button, the Back
// key or a tap beside the card closes it, and the home page then takes no touch for a moment,
// as after a closed screen. Its texts follow the language the moment it is chosen; the toasts
// that tell what a control did stand below the card.
class PLSettingsPanel : public engine::Node, public ToastPlace {
public:
    // Above the home page's buttons, below its guides and toasts: a toast tells what a control did.
    static constexpr int kZ = kOverlayZ - 100;

    // What the panel asks of the screen it stands on.
    struct Screen {
        // The language changed: the screen sets its own texts again.
        std::function<void()> languageChanged;
        // The photo: the panel has closed when it is asked.
        std::function<void()> takePhoto;
    };

    // Null when the card cannot be drawn.
    static std::shared_ptr<PLSettingsPanel> create(Screen screen);

    void close();
    // Every text of the panel in the language the game speaks now.
    void relabel();
    // A progress file the player gave: what it holds, and the choice to load it or not. A file
    // that is not the game's progress is told in a toast, and nothing changes.
    void askToLoad(const std::filesystem::path& file);

    engine::Vec2 toastCentre() const override;

    SettingsRow* row(const char* name) const;
    engine::Node* card() const { return card_; }

private:
    bool init(Screen screen);
    void addBackdrop();
    void addCard();
    void addTitleAndVersion();
    void addCloseButton();
    void showSettings();
    void showLoadChoice(const std::string& summary);
    void addRow(const char* name, float centreY, std::function<void()> action);
    std::function<void()> actionOf(std::string_view row);
    float rowCentreY(int index) const;
    void onBackdropTapped(engine::Vec2 where);
    void toggleSound();
    void stepLanguage();
    void saveCopy();
    void loadFile();
    void loadChosen();
    void undoLoad();
    void photo();
    void tell(std::string_view textKey);

    Screen screen_;
    engine::Rect cardRect_;
    std::vector<const char*> rows_;  // the settings' rows, top first
    std::filesystem::path fileToLoad_;
    // Non-owning: the tree owns them.
    engine::Node* card_ = nullptr;
    engine::Node* content_ = nullptr;  // the rows, or the choice to load a file
    engine::Label* title_ = nullptr;
    engine::Label* version_ = nullptr;
    platform::Sound::MuteListening soundShown_;
};

}  // namespace pl
