#pragma once

#include "engine/base/Geometry.h"
// Complete types, so that the pieces go straight into addChild.
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <memory>
#include <string_view>

// The common look of the secondary scenes: a white full-screen layer, the soft background
// picture, a title and a close button. Its buttons play the button sound when pressed.
namespace pl::decor {

// The close button of the screens that have no picture of their own for it.
inline constexpr const char* kCloseButtonPicture = "pet/closeButton.png";
inline constexpr const char* kBellBackgroundPicture = "homepage/homepage_bellBG.png";

// Opaque white, covering the window.
std::shared_ptr<engine::LayerColor> whiteBackdrop();
// The bell background picture centred on the window and scaled uniformly by the larger of
// the two visible-size ratios, so that it covers the visible rectangle; null when missing.
std::shared_ptr<engine::Sprite> bellBackground();
// The title: game font size 13, text colour, centred 20 points below the top of the visible
// rectangle; null when the font cannot be opened.
std::shared_ptr<engine::Label> sceneTitle(std::string_view text);
// A menu at (0, 0) with one image button: the normal picture, and the pressed one while it is
// held. Its centre comes from its own size. The menu is returned empty when the normal picture
// cannot be loaded.
std::shared_ptr<engine::Menu> imageButton(std::string_view normal, std::string_view pressed,
                                          const std::function<engine::Vec2(engine::Size)>& centre,
                                          std::function<void()> onPress);
// A menu at (0, 0) with one image button (the same picture for both states), its centre at
// (ox + button w / 2 + inset.x, oy + h - button h / 2 - inset.y); the menu is returned empty
// when the picture cannot be loaded. The Back key presses the button too.
std::shared_ptr<engine::Menu> closeButton(std::string_view picture, engine::Vec2 inset,
                                          std::function<void()> onClose);
// Whether the menu holds a button that can be seen and hit: false for the empty menu of a
// missing picture, and for a picture of no size.
bool hasUsableButton(const engine::Menu& menu);

}  // namespace pl::decor
