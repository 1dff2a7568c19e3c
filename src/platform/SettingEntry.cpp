/*
 * Gives setting types and raw bytes their text form.
 */
#include "platform/SettingEntry.h"

namespace platform {

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::String:
            return "string";
        case SettingType::Data:
            return "data";
    }
    // Reached only by a value outside the four enumerators.
    return "unknown";
}

std::string hexString(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // 0x3f gives "3f": the high four bits pick the first digit, the low four the second.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

}  // namespace platform
