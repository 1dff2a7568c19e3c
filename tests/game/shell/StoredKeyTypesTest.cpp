/*
 * Checks the lookup from a settings key to the type of value stored under it. The known keys come
 * from the same builders the game uses, so a builder and the lookup cannot drift apart unnoticed;
 * other text has to give no type at all.
 */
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

// Most of these are near misses: a different number after L, no number after C, slot 3 where 1 and
// 2 are known, a trailing space, a trailing letter. The key must match as a whole, as a prefix
// match would accept several of them.
TEST(StoredKeyTypes, KeysTheGameNeverStoresAreUnknown) {
    for (const char* key : {"", "cheat", "L2C5_IsHere", "L1C_IsHere", "GiftShow3", "posid",
                            "UserCoinHadCount ", "qa.burst1", "isCatchedTag5x"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(storedTypeOf(key), std::nullopt);
    }
}

}  // namespace
}  // namespace pl::keys
