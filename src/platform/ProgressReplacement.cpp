#include "platform/ProgressReplacement.h"

#include "engine/base/Log.h"
#include "platform/DatabaseFiles.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteChecks.h"
#include "platform/SqliteConnection.h"
#include "platform/WholeFileWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDecidedPrefix = "settings.db.import-";
constexpr std::string_view kReplacedPrefix = "settings.db.replaced-";

// The names of one import, by its tag.
struct ImportNames {
    fs::path progress;  // settings.db
    fs::path decided;   // settings.db.import-<tag>
    fs::path replaced;  // settings.db.replaced-<tag>

    ImportNames(const fs::path& dataDir, std::string_view tag)
        : progress(dataDir / SettingsStore::kFileName),
          decided(dataDir / (std::string(kDecidedPrefix) + std::string(tag))),
          replaced(dataDir / (std::string(kReplacedPrefix) + std::string(tag))) {}
};

bool taken(const fs::path& name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A tag no import and no replaced progress of the folder has used.
std::string freeTag(const fs::path& dataDir) {
    const std::string time = DatabaseFiles::timeTag();
    std::string tag = time;
    for (int n = 1;; ++n) {
        const ImportNames names(dataDir, tag);
        if (!taken(names.decided) && !DatabaseFiles::setTaken(names.replaced)) return tag;
        tag = time + "-" + std::to_string(n);
    }
}

// The tags of the decided imports waiting in the folder, oldest first.
std::vector<std::string> decidedTags(const fs::path& dataDir) {
    std::vector<std::string> tags;
    std::error_code error;
    for (fs::directory_iterator entry(dataDir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(kDecidedPrefix) && entry->is_regular_file(error) &&
            !entry->is_symlink(error)) {
            tags.push_back(name.substr(kDecidedPrefix.size()));
        }
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

bool isSoundSettingsFile(const fs::path& file, std::string& why) {
    const auto connection = SqliteConnection::openImmutable(file, why);
    return connection && checkIntegrity(connection->db(), why) == SQLITE_OK &&
           hasOnlyTheSettingsTable(connection->db(), why);
}

bool failed(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

// Step 2: the old file keeps a name of its own. A second link leaves settings.db in place
// until the last step; where links cannot be made it is renamed, and until the last step the
// folder has no settings.db, which the next launch completes.
bool keepTheOldFile(const ImportNames& names, std::string& error) {
    if (!taken(names.progress) || sameFile(names.progress, names.replaced)) return true;
    if (taken(names.replaced)) {
        error = "cannot keep the progress aside: " + names.replaced.string() + " is taken";
        return false;
    }
    if (::link(names.progress.c_str(), names.replaced.c_str()) == 0 ||
        ::rename(names.progress.c_str(), names.replaced.c_str()) == 0) {
        return true;
    }
    return failed(error, "cannot keep " + names.progress.string() + " aside");
}

// Step 3: nothing of the old file is left for SQLite to play onto the new one.
bool moveSideFiles(const ImportNames& names, ProgressReplacement::Replaced& result,
                   std::string& error) {
    for (const char* suffix : DatabaseFiles::kCompanions) {
        const fs::path side = withSuffix(names.progress, suffix);
        const fs::path aside = withSuffix(names.replaced, suffix);
        if (taken(side)) {
            if (taken(aside)) {
                error = "cannot move " + side.string() + " aside: " + aside.string() + " is taken";
                return false;
            }
            if (::rename(side.c_str(), aside.c_str()) != 0) {
                return failed(error, "cannot move " + side.string() + " aside");
            }
        }
        if (taken(aside)) result.sideFiles.push_back(aside);
    }
    return true;
}

// Steps 2 to 4 of a decided import, from wherever a kill stopped them.
std::optional<ProgressReplacement::Replaced> complete(const fs::path& dataDir, std::string_view tag,
                                                      std::string& error,
                                                      const ProgressReplacement::StepHook& hook) {
    const ImportNames names(dataDir, tag);
    const auto step = [&hook, &dataDir](std::string_view name) {
        WholeFileWriter::syncFolder(dataDir);
        if (hook) hook(name);
    };
    ProgressReplacement::Replaced result;
    if (!keepTheOldFile(names, error)) return std::nullopt;
    if (taken(names.replaced)) result.file = names.replaced;
    step("kept");
    if (!moveSideFiles(names, result, error)) return std::nullopt;
    step("sideFilesMoved");
    if (::rename(names.decided.c_str(), names.progress.c_str()) != 0) {
        failed(error, "cannot put the imported progress in place");
        return std::nullopt;
    }
    step("replaced");
    return result;
}

}  // namespace

std::optional<ProgressReplacement::Replaced> ProgressReplacement::replace(const fs::path& dataDir,
                                                                          const fs::path& fresh,
                                                                          std::string& error,
                                                                          const StepHook& hook) {
    finishInterrupted(dataDir);
    const std::string tag = freeTag(dataDir);
    const ImportNames names(dataDir, tag);
    if (!WholeFileWriter::copy(fresh, names.decided, error)) return std::nullopt;
    if (hook) hook("decided");
    std::optional<Replaced> replaced = complete(dataDir, tag, error, hook);
    if (!replaced)
        error += "; the import is decided, and the game completes it when it next starts";
    return replaced;
}

void ProgressReplacement::finishInterrupted(const fs::path& dataDir) {
    for (const std::string& tag : decidedTags(dataDir)) {
        const ImportNames names(dataDir, tag);
        std::string why;
        if (!isSoundSettingsFile(names.decided, why)) {
            engine::log("settings->" + names.decided.string() + " is not a sound settings file (" +
                        why + "); it is left as it is");
            continue;
        }
        const std::optional<Replaced> done = complete(dataDir, tag, why, {});
        if (!done) {
            engine::log("settings->the import cut short in " + dataDir.string() +
                        " cannot be completed yet: " + why);
            continue;
        }
        engine::log("settings->completed the import cut short in " + dataDir.string() +
                    (done->file.empty()
                         ? std::string()
                         : "; the progress it replaced is kept as " + done->file.string()));
    }
}

bool ProgressReplacement::interrupted(const fs::path& dataDir) {
    return !decidedTags(dataDir).empty();
}

}  // namespace platform
