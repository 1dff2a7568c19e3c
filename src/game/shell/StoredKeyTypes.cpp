#include "game/shell/StoredKeyTypes.h"

#include "game/shell/SettingsKeys.h"
#include "platform/Services.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace pl::keys {

namespace {

using platform::SettingType;

// A key built from a pattern: the text before the number, the text after it, and the numbers
// the pattern is filled with.
struct NumberedKey {
    std::string_view prefix;
    std::string_view suffix;
    SettingType type;
    std::int32_t smallest = 0;
    std::int32_t largest = std::numeric_limits<std::int32_t>::max();
};

// Every pattern of SettingsKeys.h, on the one level the game has, "1".
constexpr NumberedKey kNumberedKeys[] = {
    {"L1C", "_IsHere", SettingType::Bool},    {"L1C", "_StartTime", SettingType::Data},
    {"L1C", "_StayTime", SettingType::Int},   {"posid", "", SettingType::String},
    {"isCatchedTag", "", SettingType::Bool},  {"catIsCollectTag", "", SettingType::Bool},
    {"GiftShow", "", SettingType::Int, 1, 2}, {"GiftHadNumber", "", SettingType::Int},
};

constexpr std::pair<const char*, SettingType> kNamedKeys[] = {
    {"L1_GiftStartUseTime", SettingType::Data},
    {kFirstGiftRefresh, SettingType::Bool},
    {kFoodShown, SettingType::Int},
    {kStoryCook, SettingType::Int},
    {kStoryIndex, SettingType::Int},
    {kCoins, SettingType::Int},
    {kFirstMoneyGiven, SettingType::Bool},
    {kHomePageUsed, SettingType::Bool},
    {kSawGiftGuide, SettingType::Bool},
    {kSawPlayGuide, SettingType::Bool},
    {kSawFoodGuide, SettingType::Bool},
    {kCatchSceneUsed, SettingType::Bool},
    {kFirstCatchStarted, SettingType::Bool},
    {kFirstGiftWon, SettingType::Bool},
    {kGiftSceneUsed, SettingType::Bool},
    {kCookingSceneUsed, SettingType::Bool},
    {kCatBookUsed, SettingType::Bool},
    {platform::Services::kSoundMutedKey, SettingType::Bool},
};

// The game fills its patterns with decimal text of a 32-bit number, as std::to_string writes
// it: no sign, no leading zero. Read in one pass, so that no length of text costs more.
std::optional<std::int32_t> decimalNumber(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

bool fills(const NumberedKey& pattern, std::string_view key) {
    if (key.size() <= pattern.prefix.size() + pattern.suffix.size() ||
        !key.starts_with(pattern.prefix) || !key.ends_with(pattern.suffix)) {
        return false;
    }
    const std::string_view number = key.substr(
        pattern.prefix.size(), key.size() - pattern.prefix.size() - pattern.suffix.size());
    const std::optional<std::int32_t> value = decimalNumber(number);
    return value && *value >= pattern.smallest && *value <= pattern.largest;
}

// The game keeps counts, ids and seconds, never a negative number; a flag as 0 or 1; a time
// stamp as its 4 bytes; a place's cat as its pid.
std::string whyNotKept(const platform::SettingEntry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value); number && *number < 0) {
        return "a negative number, " + std::to_string(*number);
    }
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&entry.value);
        bytes && bytes->size() != 4) {
        return std::to_string(bytes->size()) + " bytes, not the 4 bytes of a time stamp";
    }
    if (const auto* text = std::get_if<std::string>(&entry.value); text && !decimalNumber(*text)) {
        return "text that is not a cat's number";
    }
    return {};
}

}  // namespace

std::optional<platform::SettingType> storedTypeOf(std::string_view key) {
    for (const auto& [name, type] : kNamedKeys) {
        if (key == name) return type;
    }
    for (const NumberedKey& pattern : kNumberedKeys) {
        if (fills(pattern, key)) return pattern.type;
    }
    return std::nullopt;
}

std::string whyNotStored(const platform::SettingEntry& entry) {
    const std::optional<SettingType> type = storedTypeOf(entry.key);
    if (!type) return "not a setting of this game";
    if (*type != entry.type()) {
        return std::string("the game keeps it as ") + platform::settingTypeName(*type) + ", not " +
               platform::settingTypeName(entry.type());
    }
    return whyNotKept(entry);
}

}  // namespace pl::keys
