#pragma once

#include "platform/Analytics.h"
#include "platform/CarriedSettings.h"
#include "platform/CrashReporter.h"
#include "platform/DeviceLanguage.h"
#include "platform/EventLog.h"
#include "platform/NativeBridge.h"
#include "platform/NewVersion.h"
#include "platform/PlayerFiles.h"
#include "platform/SaveStatus.h"
#include "platform/SettingsStore.h"
#include "platform/ShareBackend.h"
#include "platform/ShareResults.h"
#include "platform/Sound.h"
#include "platform/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ServicesOptions {
    // Where settings.db, analytics.jsonl and crashes/ live; created when missing.
    std::filesystem::path dataDir;
    // No audio device: sounds are recorded, not played.
    bool headless = false;
    // Finds a sound file of the asset tree, e.g. the asset tree's resolve.
    std::function<std::optional<std::filesystem::path>(std::string_view)> soundLocator;
    // The device language to report ("zh", "zh-TW", "en"); empty for the system's.
    std::string language;
    // A simulated wall clock starting at this moment; the real clock when empty.
    std::optional<std::int64_t> clockEpoch;
    // Written into crash reports.
    std::string version = "0";
    // When set, the settings store records every write there (see SettingsJournal).
    std::filesystem::path settingsJournal;
    // Start with all sound off for this run, whatever the player chose last.
    bool muted = false;
};

// The platform's services in one place. The app makes one at launch; each test makes its own,
// so nothing is shared between tests. While it exists it is the current set, which the game
// reaches through platform::services(). One set exists at a time.
class Services {
public:
    // The share backend is the host's (the desktop's or the browser's); the services own it.
    Services(const ServicesOptions& options, std::unique_ptr<ShareBackend> share);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The set that exists now. Asserts that there is one.
    static Services& get();
    static bool exists();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The game's version, as the host names it ("0.1.0").
    const std::string& version() const { return version_; }
    EventLog& events() { return events_; }
    WallClock& clock() { return clock_; }
    DeviceLanguage& language() { return language_; }
    // Whether progress reaches lasting storage; the settings store reports into it.
    SaveStatus& saveStatus() { return saveStatus_; }
    // A newer version waiting for the next launch, which the host reports.
    NewVersion& newVersion() { return newVersion_; }
    SettingsStore& settings() { return *settings_; }
    Sound& sound() { return sound_; }
    Analytics& analytics() { return analytics_; }
    NativeBridge& bridge() { return bridge_; }
    CrashReporter& crashReporter() { return crashReporter_; }
    ShareResults& shareResults() { return shareResults_; }
    // Where the photos and copies of progress the player asks for go: the host's, given once the
    // services started; null on a host that keeps none.
    PlayerFiles* playerFiles() { return playerFiles_.get(); }
    void setPlayerFiles(std::unique_ptr<PlayerFiles> files) { playerFiles_ = std::move(files); }

    // Asks the host to share the game (kShareMethod, kShareSignature on the main activity, which
    // the services register for their share backend). The request is recorded as
    // {"kind":"share"} and the invitation, in the device language, goes to the backend. False
    // when the bridge offers no such method; then nothing happens. How it ended comes through
    // shareResults(), at once or later.
    static constexpr const char* kShareMethod = "shareMethodCall";
    static constexpr const char* kShareSignature = "()V";
    bool share();

    // The player's choice of all sound off (the M key), kept in the settings store under
    // kSoundMutedKey so that the next launch starts the same way.
    static constexpr const char* kSoundMutedKey = "pl_soundMuted";
    void setSoundMuted(bool muted);
    bool isSoundMuted() const { return sound_.isMuted(); }

    // A progress file the player brought, to show before it is loaded: its settings, checked
    // as an import checks them. Nothing, with the reason in error, when it is refused.
    using SettingCheck = CarriedSettings::SettingCheck;
    std::optional<std::vector<SettingEntry>> readProgressFile(const std::filesystem::path& file,
                                                              const SettingCheck& check,
                                                              std::string& error) const;
    // Puts the file's progress in place of the game's while the game plays: the store closes,
    // the file is checked and put in place as an import does (the progress it replaces kept
    // aside in the data folder), and the store opens on it, with the settings named in
    // deviceKeys (the player's choices for this device) carried over from the progress before.
    // False, with the reason in error, when refused: the progress is then as it was.
    bool loadProgress(const std::filesystem::path& file, const SettingCheck& check,
                      const std::vector<std::string>& deviceKeys, std::string& error);
    // The progress the last load replaced, while it is there to go back to, once.
    bool canUndoLoad() const;
    bool undoLoad(const SettingCheck& check, const std::vector<std::string>& deviceKeys,
                  std::string& error);
    // The name, in the data folder, of what the last load replaced.
    static constexpr const char* kLoadReplacedKey = "pl_loadReplaced";

private:
    void offerInvitation();
    void openSettings();
    std::optional<std::filesystem::path> replacedByLoad() const;

    std::filesystem::path dataDir_;
    std::string version_;
    std::filesystem::path settingsJournal_;
    EventLog events_;
    WallClock clock_;
    DeviceLanguage language_;
    SaveStatus saveStatus_;  // outlives the store, which reports into it
    NewVersion newVersion_;
    std::unique_ptr<SettingsStore> settings_;
    Sound sound_;
    Analytics analytics_;
    NativeBridge bridge_;
    CrashReporter crashReporter_;
    ShareResults shareResults_;  // outlives the backend, which reports into it
    std::unique_ptr<ShareBackend> share_;
    std::unique_ptr<PlayerFiles> playerFiles_;
};

inline Services& services() {
    return Services::get();
}

}  // namespace platform
