#include "host/ServicesSetup.h"

#include "engine/resource/FileUtils.h"

namespace host {

platform::ServicesOptions servicesOptions(const Options& options,
                                          const std::filesystem::path& dataDir,
                                          const std::filesystem::path& assetsDir) {
    platform::ServicesOptions services;
    services.dataDir = dataDir;
    services.headless = options.headless;
    services.soundLocator = [assets = engine::FileUtils(assetsDir)](std::string_view file) {
        return assets.resolve(file);
    };
    services.language = options.language.value_or("");
    services.clockEpoch = options.clockEpoch;
    services.version = PL_VERSION;
    services.settingsJournal = options.settingsJournal.value_or(std::filesystem::path());
    services.muted = options.muted;
    return services;
}

}  // namespace host
