#include "desktop/ProgressTransfer.h"

#include "desktop/DesktopPaths.h"
#include "game/shell/StoredKeyTypes.h"
#include "platform/SettingsArchive.h"

#include <ostream>

namespace desktop {
namespace {

int refuse(std::ostream& errors, const std::string& reason) {
    errors << "purrloft2: " << reason << "\n";
    return 1;
}

void tellWhatWasReplaced(const platform::ProgressReplacement::Replaced& replaced,
                         std::ostream& out) {
    if (!replaced.file.empty()) {
        out << "; the progress it replaced is kept as " << replaced.file.string();
    } else if (!replaced.sideFiles.empty()) {
        out << "; what a game left beside the progress is kept as";
        for (const auto& side : replaced.sideFiles) out << " " << side.string();
    }
}

}  // namespace

int ProgressTransfer::run(const host::Options& options, std::ostream& out, std::ostream& errors) {
    std::optional<std::filesystem::path> dataDir = options.dataDir;
    // Not made here: a refused command leaves the disk as it was.
    if (!dataDir) dataDir = defaultDataDirPath();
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

    const auto replaced = platform::SettingsArchive::importFrom(*dataDir, *options.importFile,
                                                                &pl::keys::whyNotStored, error);
    if (!replaced) {
        const bool decided = platform::ProgressReplacement::interrupted(*dataDir);
        return refuse(errors, decided ? error : error + "; nothing was changed");
    }
    out << "the progress of " << dataDir->string() << " is now that of "
        << options.importFile->string();
    tellWhatWasReplaced(*replaced, out);
    out << "\n";
    return 0;
}

}  // namespace desktop
