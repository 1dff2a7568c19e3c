#include "game/shell/StoredKeyTypes.h"

#include "game/shell/SettingsKeys.h"
#include "platform/Services.h"

#include <array>
#include <regex>
#include <string>
#include <utility>

namespace pl::keys {

namespace {

using platform::SettingType;

// Every pattern of SettingsKeys.h, on the one level the game has, "1".
const std::array<std::pair<std::regex, SettingType>, 9>& patterns() {
    static const std::array<std::pair<std::regex, SettingType>, 9> table{{
        {std::regex(R"(L1C\d+_IsHere)"), SettingType::Bool},
        {std::regex(R"(L1C\d+_StartTime)"), SettingType::Data},
        {std::regex(R"(L1C\d+_StayTime)"), SettingType::Int},
        {std::regex(R"(L1_GiftStartUseTime)"), SettingType::Data},
        {std::regex(R"(posid\d+)"), SettingType::String},
        {std::regex(R"(isCatchedTag\d+)"), SettingType::Bool},
        {std::regex(R"(catIsCollectTag\d+)"), SettingType::Bool},
        {std::regex(R"(GiftShow[12])"), SettingType::Int},
        {std::regex(R"(GiftHadNumber\d+)"), SettingType::Int},
    }};
    return table;
}

constexpr std::pair<const char*, SettingType> kNamedKeys[] = {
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
    {kLanguageChoice, SettingType::String},
};

}  // namespace

std::optional<platform::SettingType> storedTypeOf(std::string_view key) {
    for (const auto& [name, type] : kNamedKeys) {
        if (key == name) return type;
    }
    const std::string text(key);
    for (const auto& [pattern, type] : patterns()) {
        if (std::regex_match(text, pattern)) return type;
    }
    return std::nullopt;
}

}  // namespace pl::keys
