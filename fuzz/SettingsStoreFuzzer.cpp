// Saved progress from a file the game did not write, or one damaged on the way: the input is
// the settings.db found in the data directory. Opening must either use the file or move it
// aside (never delete it), and every read, list and write afterwards must work or fail
// cleanly.
//
// The seeds in fuzz/corpus/settings are real settings files, made with the sqlite3 shell
// with small pages so that they stay small, for example:
//   sqlite3 seed.db "PRAGMA page_size=512; CREATE TABLE settings (key TEXT PRIMARY KEY NOT
//   NULL, type TEXT NOT NULL, value) WITHOUT ROWID; INSERT INTO settings VALUES ('k','int',3)"
#include "platform/SettingsStore.h"
#include "support/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Keys of the game's own kinds, so that lookups that miss are tried as well as listed ones.
constexpr std::string_view kProbeKeys[] = {"", "k", "coin", "catIndex0", "storyIndex"};

void readEveryWay(const platform::SettingsStore& store, std::string_view key) {
    store.getBool(key);
    store.getInt(key);
    store.getString(key);
    store.getData(key);
}

// The original file is kept, either in place or moved aside beside it.
bool fileIsKept(const std::filesystem::path& folder) {
    const std::string file = platform::SettingsStore::kFileName;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == file || name.starts_with(file + ".corrupt-")) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    folder.empty();
    folder.write(platform::SettingsStore::kFileName, {reinterpret_cast<const char*>(data), size});
    {
        const auto store = platform::SettingsStore::open(folder.path());
        for (const platform::SettingEntry& entry : store->entries()) {
            readEveryWay(*store, entry.key);
        }
        for (const std::string_view key : kProbeKeys) readEveryWay(*store, key);

        // A write that reports success is read back as written.
        if (store->setInt("fuzzCheck", 42) && store->getInt("fuzzCheck") != 42) __builtin_trap();
        store->remove("fuzzCheck");
    }
    if (!fileIsKept(folder.path())) __builtin_trap();
    return 0;
}
