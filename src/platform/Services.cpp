#include "platform/Services.h"

#include "engine/base/Log.h"
#include "platform/MixerAudioBackend.h"
#include "platform/SettingsArchive.h"
#include "platform/SettingsBatch.h"
#include "platform/ShareInvitation.h"

#include <algorithm>
#include <cassert>
#include <system_error>
#include <utility>

namespace platform {
namespace {

Services* current = nullptr;

const std::filesystem::path& madeDataDir(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        engine::log("platform->cannot create the data directory " + dataDir.string() + ": " +
                    error.message());
    }
    return dataDir;
}

std::unique_ptr<AudioBackend> audioFor(const ServicesOptions& options) {
    if (options.headless) {
        return nullptr;
    }
    return MixerAudioBackend::create(options.soundLocator);
}

}  // namespace

Services::Services(const ServicesOptions& options, std::unique_ptr<ShareBackend> share)
    : dataDir_(madeDataDir(options.dataDir)),
      version_(options.version),
      settingsJournal_(options.settingsJournal),
      clock_(options.clockEpoch ? WallClock::simulated(*options.clockEpoch) : WallClock()),
      language_(options.language),
      sound_(events_, audioFor(options)),
      analytics_(dataDir_, clock_, events_),
      crashReporter_(dataDir_, options.version),
      share_(std::move(share)) {
    assert(current == nullptr && "only one set of platform services exists at a time");
    assert(share_ && "the services need the host's share backend");
    bridge_.registerStaticMethod(NativeBridge::kMainActivityClass, kShareMethod, kShareSignature,
                                 [this] { offerInvitation(); });
    openSettings();
    sound_.setMuted(options.muted || settings_->getBool(kSoundMutedKey));
    current = this;
}

void Services::openSettings() {
    settings_ = SettingsStore::open(dataDir_);
    if (!settingsJournal_.empty()) settings_->keepJournal(settingsJournal_);
    settings_->reportSavingTo(saveStatus_);
}

Services::~Services() {
    // Cleared before the members are destroyed, so exists() is already false while they go.
    current = nullptr;
}

Services& Services::get() {
    assert(current != nullptr && "make a platform::Services first (the app does at launch)");
    return *current;
}

bool Services::exists() {
    return current != nullptr;
}

void Services::setSoundMuted(bool muted) {
    sound_.setMuted(muted);
    settings_->setBool(kSoundMutedKey, muted);
}

std::optional<std::vector<SettingEntry>> Services::readProgressFile(
    const std::filesystem::path& file, const SettingCheck& check, std::string& error) const {
    return CarriedSettings::read(file, check, error);
}

bool Services::loadProgress(const std::filesystem::path& file, const SettingCheck& check,
                            const std::vector<std::string>& deviceKeys, std::string& error) {
    std::vector<SettingEntry> kept;
    for (const SettingEntry& entry : settings_->entries()) {
        if (std::find(deviceKeys.begin(), deviceKeys.end(), entry.key) != deviceKeys.end()) {
            kept.push_back(entry);
        }
    }
    // Closed first: what it still holds reaches the file, which is then kept aside whole.
    settings_.reset();
    const auto replaced = SettingsArchive::importHeld(dataDir_, file, check, error);
    openSettings();
    if (!replaced) return false;
    const SettingsBatch together(*settings_);
    for (const std::string& key : deviceKeys) settings_->remove(key);
    for (const SettingEntry& entry : kept) settings_->set(entry);
    if (replaced->file.empty()) {
        settings_->remove(kLoadReplacedKey);
    } else {
        settings_->setString(kLoadReplacedKey, replaced->file.filename().string());
    }
    engine::log("services->progress loaded from " + file.string());
    return true;
}

// Only a file the import made in the data folder: the name is read from the progress, which
// may have come from anywhere.
std::optional<std::filesystem::path> Services::replacedByLoad() const {
    const std::string name = settings_->getString(kLoadReplacedKey);
    const std::string prefix = std::string(SettingsStore::kFileName) + ".replaced-";
    if (!name.starts_with(prefix) || name.find('/') != std::string::npos) return std::nullopt;
    const std::filesystem::path file = dataDir_ / name;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) return std::nullopt;
    return file;
}

bool Services::canUndoLoad() const {
    return replacedByLoad().has_value();
}

bool Services::undoLoad(const SettingCheck& check, const std::vector<std::string>& deviceKeys,
                        std::string& error) {
    const std::optional<std::filesystem::path> earlier = replacedByLoad();
    if (!earlier) {
        error = "no progress that a load replaced is kept";
        return false;
    }
    if (!loadProgress(*earlier, check, deviceKeys, error)) return false;
    settings_->remove(kLoadReplacedKey);
    return true;
}

bool Services::share() {
    return bridge_.callStaticMethod(NativeBridge::kMainActivityClass, kShareMethod,
                                    kShareSignature);
}

void Services::offerInvitation() {
    events_.recordShare();
    const std::string invitation = shareInvitation(language_);
    engine::log("share->" + invitation);
    share_->offer(invitation, shareResults_);
}

}  // namespace platform
