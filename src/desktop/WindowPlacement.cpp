#include "desktop/WindowPlacement.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {

namespace {

int widthAt(int height, int frameWidth, int frameHeight) {
    return static_cast<int>(std::lround(static_cast<double>(height) * frameWidth / frameHeight));
}

bool inside(const WindowPlacement::Rect& inner, const WindowPlacement::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

WindowPlacement::Rect WindowPlacement::smallest(int frameWidth, int frameHeight) {
    return {0, 0, widthAt(kSmallestHeight, frameWidth, frameHeight), kSmallestHeight};
}

WindowPlacement::Rect WindowPlacement::first(const Rect& usable, int frameWidth, int frameHeight) {
    const int room = std::max(0, usable.height - kTitleBarRoom);
    int height = room;
    int width = widthAt(height, frameWidth, frameHeight);
    if (width > usable.width) {
        width = usable.width;
        height = static_cast<int>(static_cast<double>(width) * frameHeight / frameWidth);
    }
    // A screen too small for the smallest window still gets the smallest window.
    const Rect least = smallest(frameWidth, frameHeight);
    width = std::max(width, least.width);
    height = std::max(height, least.height);
    return {usable.x + (usable.width - width) / 2,
            usable.y + kTitleBarRoom + std::max(0, room - height) / 2, width, height};
}

WindowPlacement::Rect WindowPlacement::choose(const std::optional<Rect>& saved,
                                              std::span<const Rect> usableAreas, int frameWidth,
                                              int frameHeight) {
    const Rect least = smallest(frameWidth, frameHeight);
    if (saved && saved->width >= least.width && saved->height >= least.height &&
        std::any_of(usableAreas.begin(), usableAreas.end(),
                    [&saved](const Rect& area) { return inside(*saved, area); })) {
        return *saved;
    }
    const Rect screen = usableAreas.empty() ? Rect{0, 0, least.width, least.height + kTitleBarRoom}
                                            : usableAreas.front();
    return first(screen, frameWidth, frameHeight);
}

std::optional<WindowPlacement::Rect> WindowPlacement::load(const std::filesystem::path& dataDir) {
    std::ifstream file(dataDir / kFileName);
    if (!file) return std::nullopt;
    Rect placement;
    std::string rest;
    if (!(file >> placement.x >> placement.y >> placement.width >> placement.height) ||
        (file >> rest)) {
        engine::log("window placement: " + (dataDir / kFileName).string() +
                    " is not a placement; the window opens in the middle of the screen");
        return std::nullopt;
    }
    return placement;
}

// Written beside the kept file and moved over it, so that a kill leaves the old one or the new.
bool WindowPlacement::save(const std::filesystem::path& dataDir, const Rect& placement) {
    const std::filesystem::path target = dataDir / kFileName;
    std::filesystem::path written = target;
    written += ".part";
    // Whatever lies there (a link planted to be written through, say) goes, not what it names.
    std::error_code failure;
    std::filesystem::remove(written, failure);
    {
        std::ofstream file(written, std::ios::trunc);
        file << placement.x << ' ' << placement.y << ' ' << placement.width << ' '
             << placement.height << '\n';
        if (!file.flush()) {
            engine::log("window placement: cannot write " + written.string());
            return false;
        }
    }
    std::filesystem::rename(written, target, failure);
    if (failure) {
        engine::log("window placement: cannot keep " + target.string() + ": " + failure.message());
        std::filesystem::remove(written, failure);
        return false;
    }
    return true;
}

}  // namespace desktop
