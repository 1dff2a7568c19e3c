#include "platform/Services.h"

#include "engine/base/Log.h"
#include "platform/MixerAudioBackend.h"
#include "platform/ShareInvitation.h"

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
      clock_(options.clockEpoch ? WallClock::simulated(*options.clockEpoch) : WallClock()),
      language_(options.language),
      settings_(SettingsStore::open(dataDir_)),
      sound_(events_, audioFor(options)),
      analytics_(dataDir_, clock_, events_),
      crashReporter_(dataDir_, options.version),
      share_(std::move(share)) {
    assert(current == nullptr && "only one set of platform services exists at a time");
    assert(share_ && "the services need the host's share backend");
    bridge_.registerStaticMethod(NativeBridge::kMainActivityClass, kShareMethod, kShareSignature,
                                 [this] { offerInvitation(); });
    if (!options.settingsJournal.empty()) settings_->keepJournal(options.settingsJournal);
    sound_.setMuted(options.muted || settings_->getBool(kSoundMutedKey));
    settings_->reportSavingTo(saveStatus_);
    current = this;
}

Services::~Services() {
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
