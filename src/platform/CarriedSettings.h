#pragma once

#include "platform/SettingEntry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A settings file brought from elsewhere (another computer's export), read where it lies
// without writing anything there, and checked before the game takes any of it: a sound SQLite
// file of the game's own table and nothing else, each row within the bounds below and a
// setting the game stores.
class CarriedSettings {
public:
    // Far above any real progress (a long-played one fills a few tens of kilobytes), so that
    // only a file made to hurt is refused for its size, before any of it is read.
    static constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;
    static constexpr std::size_t kLongestKey = 256;
    static constexpr std::size_t kLargestValue = 64 * 1024;

    // Empty when the game stores such a setting, otherwise why not.
    using SettingCheck = std::function<std::string(const SettingEntry& entry)>;

    // Every setting of the file. Nothing, with the reason in error, when any of it is refused.
    static std::optional<std::vector<SettingEntry>> read(const std::filesystem::path& file,
                                                         const SettingCheck& check,
                                                         std::string& error);
};

}  // namespace platform
