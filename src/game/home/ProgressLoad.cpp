#include "game/home/ProgressLoad.h"

#include "engine/scene/Director.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/FileNotice.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/StoredKeyTypes.h"
#include "game/shell/TimeStamps.h"
#include "platform/Services.h"

#include <variant>
#include <vector>

namespace pl {
namespace {

// The choices a player makes for the device in hand, not for the cats.
std::vector<std::string> deviceKeys() {
    return {platform::Services::kSoundMutedKey, keys::kLanguageChoice};
}

// As the file system keeps it: the browser's page sets it from the picked file's own.
std::int64_t lastWritten(const std::filesystem::path& file) {
    return platform::CarriedSettings::lastWritten(file).value_or(
        platform::services().clock().now());
}

}  // namespace

std::optional<ProgressLoad::Summary> ProgressLoad::read(const std::filesystem::path& file,
                                                        std::string& why) {
    const auto entries = platform::services().readProgressFile(file, &keys::whyNotStored, why);
    if (!entries) return std::nullopt;
    Summary summary;
    const std::string caughtPrefix = keys::catCollected("");
    for (const platform::SettingEntry& entry : *entries) {
        if (entry.key == keys::kCoins) {
            if (const auto* coins = std::get_if<std::int32_t>(&entry.value)) summary.coins = *coins;
        } else if (entry.key.starts_with(caughtPrefix)) {
            const auto* caught = std::get_if<bool>(&entry.value);
            if (caught && *caught) ++summary.catsCaught;
        }
    }
    summary.savedOn = calendarDay(lastWritten(file));
    return summary;
}

bool ProgressLoad::load(const std::filesystem::path& file, std::string& why) {
    return platform::services().loadProgress(file, &keys::whyNotStored, deviceKeys(), why);
}

bool ProgressLoad::canUndo() {
    return platform::services().canUndoLoad();
}

bool ProgressLoad::undo(std::string& why) {
    return platform::services().undoLoad(&keys::whyNotStored, deviceKeys(), why);
}

void ProgressLoad::restartGame(std::string_view toldKey) {
    auto home = PLHomePageScene::createScene();
    if (!home) return;
    tellAboutFile(*home, toldKey);
    engine::Director::get().restartWithScene(std::move(home));
}

}  // namespace pl
