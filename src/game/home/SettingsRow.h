#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace pl {

// One control of the settings: a candy pill with a picture of what it does at its left and its
// text beside it, pressed as the game's buttons are. Its anchor is its centre.
class SettingsRow : public engine::Node {
public:
    static constexpr float kHeight = 24;

    // The row that wide, named for scripted play; null when its pill cannot be drawn.
    static std::shared_ptr<SettingsRow> create(std::string_view name, float width,
                                               std::function<void()> onPress);

    // Shows the picture and the text: a text too wide for the row is set smaller.
    void show(std::string_view icon, std::string_view text);

    engine::Label* label() const { return label_; }

private:
    bool init(std::string_view name, float width, std::function<void()> onPress);

    engine::Sprite* icon_ = nullptr;  // owned by the tree
    engine::Label* label_ = nullptr;  // owned by the tree
};

}  // namespace pl
