/*
 * Builds the platform's services from one set of options, in the order the header declares them,
 * and publishes the set through a single pointer. The data folder is made first because the
 * settings store opens in it, and the event log exists before the sound and analytics that are
 * handed it. Sharing goes through the bridge, where the constructor has registered the desktop's
 * function.
 */
#include "platform/Services.h"

#include "engine/base/Log.h"
#include "platform/DesktopShare.h"
#include "platform/MixerAudioBackend.h"

#include <cassert>
#include <system_error>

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

Services::Services(const ServicesOptions& options)
    : dataDir_(madeDataDir(options.dataDir)),
      clock_(options.clockEpoch ? WallClock::simulated(*options.clockEpoch) : WallClock()),
      language_(options.language),
      settings_(SettingsStore::open(dataDir_)),
      sound_(events_, audioFor(options)),
      analytics_(dataDir_, clock_, events_),
      crashReporter_(dataDir_, options.version) {
    assert(current == nullptr && "only one set of platform services exists at a time");
    DesktopShare::registerOn(bridge_, language_, events_);
    if (!options.settingsJournal.empty()) settings_->keepJournal(options.settingsJournal);
    // Muting through the options is not written to the settings, so it lasts for this run and
    // leaves the stored choice alone.
    sound_.setMuted(options.muted || settings_->getBool(kSoundMutedKey));
    settings_->reportSavingTo(saveStatus_);
    current = this;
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

bool Services::share() {
    return bridge_.callStaticMethod(NativeBridge::kMainActivityClass, DesktopShare::kMethod,
                                    DesktopShare::kSignature);
}

}  // namespace platform
