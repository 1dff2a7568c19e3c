#include "game/shell/SettingsKeys.h"
#include "game/shell/StoredKeyTypes.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pl::keys {
namespace {

using platform::SettingType;

TEST(StoredKeyTypes, EveryKeyTheGameBuildsHasItsType) {
    const std::vector<std::pair<std::string, SettingType>> cases = {
        {catIsHere("1", "5"), SettingType::Bool},
        {catStartTime("1", "12"), SettingType::Data},
        {catStayTime("1", "25"), SettingType::Int},
        {lastArrivalPass("1"), SettingType::Data},
        {positionHolder("10"), SettingType::String},
        {catTriedThisVisit(5), SettingType::Bool},
        {catCollected("7"), SettingType::Bool},
        {giftInSlot(1), SettingType::Int},
        {giftInSlot(2), SettingType::Int},
        {giftsOwned(3), SettingType::Int},
        {kCoins, SettingType::Int},
        {kStoryIndex, SettingType::Int},
        {kFoodShown, SettingType::Int},
        {kHomePageUsed, SettingType::Bool},
        {kSawFoodGuide, SettingType::Bool},
        {kCatBookUsed, SettingType::Bool},
        {platform::Services::kSoundMutedKey, SettingType::Bool},
    };
    for (const auto& [key, type] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(storedTypeOf(key), type);
    }
}

TEST(StoredKeyTypes, KeysTheGameNeverStoresAreUnknown) {
    for (const char* key :
         {"", "cheat", "L2C5_IsHere", "L1C_IsHere", "GiftShow3", "posid", "UserCoinHadCount ",
          "qa.burst1", "isCatchedTag5x", "GiftShow0", "posid07", "posid-7", "posid+7",
          "GiftHadNumber4294967296", "L1C5_IsHere_IsHere"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(storedTypeOf(key), std::nullopt);
    }
}

// A key from a file made to hurt: any length is answered, and none the game would write.
TEST(StoredKeyTypes, AbsurdlyLongKeysAreAnsweredAndUnknown) {
    for (const std::string& key :
         {"posid" + std::string(40000, '7'), "posid" + std::string(40000, 'x'),
          "L1C" + std::string(40000, '5') + "_IsHere", std::string(200000, 'L')}) {
        SCOPED_TRACE(key.substr(0, 12));
        EXPECT_EQ(storedTypeOf(key), std::nullopt);
    }
}

TEST(StoredKeyTypes, OnlyValuesInTheGamesOwnRangesAreStoredOnes) {
    using Value = decltype(platform::SettingEntry::value);
    const struct {
        const char* key;
        Value value;
        const char* why;  // empty: the game stores it
    } cases[] = {
        {kCoins, std::int32_t{4975}, ""},
        {kCoins, std::int32_t{-5}, "a negative number, -5"},
        {"GiftHadNumber3", std::int32_t{-1}, "a negative number"},
        {kCoins, std::string("lots"), "the game keeps it as int, not string"},
        {"L1C5_StartTime", std::vector<std::uint8_t>{1, 2, 3, 4}, ""},
        {"L1C5_StartTime", std::vector<std::uint8_t>(300, 1), "300 bytes, not the 4 bytes"},
        {"posid7", std::string("5"), ""},
        {"posid7", std::string("five"), "not a cat's number"},
        {"posid7", std::string(""), "not a cat's number"},
        {kHomePageUsed, true, ""},
        {"cheat", std::int32_t{1}, "not a setting of this game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string why = whyNotStored({.key = c.key, .value = c.value});
        if (std::string_view(c.why).empty()) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace pl::keys
