#include "game/home/ProgressCopy.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/shell/FileNotice.h"
#include "game/shell/TimeStamps.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Services.h"
#include "platform/SettingsArchive.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace pl {
namespace {

constexpr const char* kSavedText = "progressCopySavedText";

// The progress as one file's bytes: the archive's copy, made in a folder of the game's own.
std::optional<std::string> progressBytes() {
    const platform::PrivateTempFolder scratch;
    if (scratch.path().empty()) {
        engine::log("ProgressCopy: no temporary folder to make the copy in");
        return std::nullopt;
    }
    const std::filesystem::path copy = scratch.path() / "progress.purrloft2";
    std::string error;
    if (!platform::SettingsArchive::exportTo(platform::services().dataDir(), copy, error)) {
        engine::log("ProgressCopy: " + error);
        return std::nullopt;
    }
    std::ifstream in(copy, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad() || bytes.empty()) {
        engine::log("ProgressCopy: cannot read the copy back from " + copy.string());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string ProgressCopy::fileName(std::int64_t epochSeconds) {
    return "Purrloft2-progress-" + calendarDay(epochSeconds) + ".purrloft2";
}

void ProgressCopy::offer(engine::Node& scene) {
    platform::PlayerFiles* files = platform::services().playerFiles();
    std::optional<std::string> bytes = progressBytes();
    if (!files || !bytes) {
        tellFileHanded(scene, {}, kSavedText);
        return;
    }
    // The page may answer after the screen has gone.
    const std::weak_ptr<engine::Node> shown = scene.weak_from_this();
    files->offer(platform::PlayerFiles::Kind::Progress,
                 fileName(platform::services().clock().now()), std::move(*bytes),
                 [shown](const platform::PlayerFiles::Handed& handed) {
                     if (const auto screen = shown.lock())
                         tellFileHanded(*screen, handed, kSavedText);
                 });
}

}  // namespace pl
