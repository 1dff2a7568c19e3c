#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class SettingType { Bool, Int, String, Data };

// One stored setting, as the store lists them.
struct SettingEntry {
    std::string key;
    std::variant<bool, std::int32_t, std::string, std::vector<std::uint8_t>> value;

    SettingType type() const { return static_cast<SettingType>(value.index()); }
};

// "bool", "int", "string" or "data": the names the store and scripted play use.
const char* settingTypeName(SettingType type);

// Bytes as lower-case hexadecimal text, two digits a byte.
std::string hexString(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
