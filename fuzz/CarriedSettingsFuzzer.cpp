// A progress file a player brings from elsewhere to --import: the input is that file. Reading
// it must either refuse it with a reason, or give only settings the game stores, each within
// the bounds, and never crash, hang or read past them.
//
// The seeds in fuzz/corpus/carried are settings files made with the sqlite3 shell with small
// pages, as those of fuzz/corpus/settings are: the game's progress, values out of its ranges,
// a key too long, a table with a check of its own.
#include "game/shell/StoredKeyTypes.h"
#include "platform/CarriedSettings.h"
#include "support/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    folder.empty();
    const auto file = folder.write("carried.db", {reinterpret_cast<const char*>(data), size});
    std::string error;
    const auto entries = platform::CarriedSettings::read(file, &pl::keys::whyNotStored, error);
    if (!entries && error.empty()) __builtin_trap();
    for (const platform::SettingEntry& entry :
         entries.value_or(std::vector<platform::SettingEntry>{})) {
        if (entry.key.size() > platform::CarriedSettings::kLongestKey ||
            !pl::keys::whyNotStored(entry).empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
