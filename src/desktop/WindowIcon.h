#pragma once

#include "engine/render/Image.h"

#include <optional>

namespace engine {
class FileUtils;
}

namespace desktop {

// The picture the window shows as its icon, drawn from the game's art in the asset tree.
class WindowIcon {
public:
    // A window takes one icon, which the desktop scales to where it shows it (title bar,
    // task bar, switcher): the largest of the tree's sizes for desktops, so that it is sharp
    // everywhere. The tree holds 16 to 256 for launchers that pick their own.
    static constexpr const char* kPicture = "icons/icon-256.png";

    // The icon's pixels, or nothing (with one log line) when the tree has no such picture or it
    // does not decode: the window then has no icon of its own.
    static std::optional<engine::Image> load(const engine::FileUtils& assets);
};

}  // namespace desktop
