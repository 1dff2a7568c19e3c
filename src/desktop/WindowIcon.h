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
    // The size a desktop shows a window's icon at; the tree holds the icon in several sizes.
    static constexpr const char* kPicture = "icons/icon-48.png";

    // The icon's pixels, or nothing (with one log line) when the tree has no such picture or it
    // does not decode: the window then has no icon of its own.
    static std::optional<engine::Image> load(const engine::FileUtils& assets);
};

}  // namespace desktop
