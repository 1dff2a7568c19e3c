#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace desktop {

// Where the game's window opens, in screen points. The first launch opens it inside the
// screen's usable area (below the desktop's panel, above its dock), as large as that area holds
// at the frame's shape, with room above it for the window's title bar; later launches open it
// where the player left it, as long as that still fits a screen. It is never made smaller than
// the game stays usable at.
class WindowPlacement {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    // Left above the window for the title bar a desktop draws on it.
    static constexpr int kTitleBarRoom = 40;
    // The smallest window's height; its width follows the frame's shape (270 at 9:16).
    static constexpr int kSmallestHeight = 480;
    // The file in the data folder that keeps the window's place between launches.
    static constexpr const char* kFileName = "window-placement.txt";

    // The smallest window at the frame's shape.
    static Rect smallest(int frameWidth, int frameHeight);
    // The first window on a screen with this usable area: as large as fits at the frame's
    // shape, centred.
    static Rect first(const Rect& usable, int frameWidth, int frameHeight);
    // The saved place if it lies wholly on one of the screens' usable areas and is at least the
    // smallest window, else the first window on the first screen.
    static Rect choose(const std::optional<Rect>& saved, std::span<const Rect> usableAreas,
                       int frameWidth, int frameHeight);

    // The place kept in the data folder; nothing when there is none or the file is not one
    // (a line of the log says so).
    static std::optional<Rect> load(const std::filesystem::path& dataDir);
    // Keeps the place for the next launch, whole or not at all; false (with a log line) when it
    // cannot be written.
    static bool save(const std::filesystem::path& dataDir, const Rect& placement);
};

}  // namespace desktop
