#pragma once

#include "engine/scene/Node.h"
#include "game/shell/GameStyle.h"
#include "game/shell/ToastPlace.h"
#include "platform/Sound.h"

#include <functional>
#include <memory>

namespace engine {
class Label;
class LayerColor;
class PolygonNode;
}  // namespace engine

namespace pl {

class SettingsRow;

// The settings, over the home page: the garden dimmed, and on it a card with the sound, the
// language, a copy of the progress to keep, a progress file to load, a photo of the garden, and
// the game's version at its foot. It takes every touch while shown; its close button, the Back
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

    engine::Vec2 toastCentre() const override;

    SettingsRow* row(const char* name) const;
    engine::Node* card() const { return card_; }

private:
    bool init(Screen screen);
    void addBackdrop();
    void addCard();
    void addTitleAndVersion();
    void addCloseButton();
    void addRows();
    void onBackdropTapped(engine::Vec2 where);
    void toggleSound();
    void stepLanguage();
    void saveCopy();
    void loadFile();
    void photo();

    Screen screen_;
    engine::Rect cardRect_;
    // Non-owning: the tree owns them.
    engine::Node* card_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* version_ = nullptr;
    platform::Sound::MuteListening soundShown_;
};

}  // namespace pl
