#include "desktop/ProgressTransfer.h"

#include "desktop/DesktopPaths.h"
#include "game/shell/StoredKeyTypes.h"
#include "platform/DataFolderLock.h"
#include "platform/SettingsArchive.h"

#include <ostream>

namespace desktop {
namespace {

bool isKnownSetting(std::string_view key, platform::SettingType type) {
    return pl::keys::storedTypeOf(key) == type;
}

int refuse(std::ostream& errors, const std::string& reason) {
    errors << "purrloft2: " << reason << "\n";
    return 1;
}

}  // namespace

int ProgressTransfer::run(const host::Options& options, std::ostream& out, std::ostream& errors) {
    std::optional<std::filesystem::path> dataDir = options.dataDir;
    if (!dataDir) dataDir = defaultDataDir();
    if (!dataDir) return refuse(errors, "no user data directory (give one with --data-dir DIR)");
    std::string error;

    if (options.exportFile) {
        if (!platform::SettingsArchive::exportTo(*dataDir, *options.exportFile, error)) {
            return refuse(errors, error);
        }
        out << "the progress of " << dataDir->string() << " is in " << options.exportFile->string()
            << "\n";
        return 0;
    }

    // The game reads its progress at each use: it must not be playing while that changes.
    const platform::DataFolderLock::Result lock = platform::DataFolderLock::take(*dataDir);
    if (lock.outcome == platform::DataFolderLock::Outcome::HeldElsewhere) {
        return refuse(errors, lock.message);
    }
    const auto replaced = platform::SettingsArchive::importFrom(*dataDir, *options.importFile,
                                                                &isKnownSetting, error);
    if (!replaced) return refuse(errors, error + "; nothing was changed");
    out << "the progress of " << dataDir->string() << " is now that of "
        << options.importFile->string();
    if (!replaced->empty()) out << "; the progress it replaced is kept as " << replaced->string();
    out << "\n";
    return 0;
}

}  // namespace desktop
