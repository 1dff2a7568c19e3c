/*
 * Compares the settings keys that the builders produce with literal text. The literals matter
 * because values already saved are found again only under exactly the same key.
 */
#include "game/shell/SettingsKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

struct KeyCase {
    // Only labels a failing row; the key is built by the call beside it, so a wrong pattern here
    // would not fail the test.
    const char* pattern;
    std::string built;
    const char* expected;
};

// The negative row shows that numbers are written in plain decimal with their sign and are not
// checked for range.
TEST(SettingsKeysTest, EachPatternFilledWithDecimalText) {
    const KeyCase cases[] = {
        {"L%sC%s_IsHere", keys::catIsHere("1", "5"), "L1C5_IsHere"},
        {"L%sC%s_StartTime", keys::catStartTime("1", "12"), "L1C12_StartTime"},
        {"L%sC%s_StayTime", keys::catStayTime("1", "12"), "L1C12_StayTime"},
        {"L%s_GiftStartUseTime", keys::lastArrivalPass("1"), "L1_GiftStartUseTime"},
        {"posid%s", keys::positionHolder("7"), "posid7"},
        {"isCatchedTag%d", keys::catTriedThisVisit(15), "isCatchedTag15"},
        {"catIsCollectTag%s", keys::catCollected("3"), "catIsCollectTag3"},
        {"GiftShow%i", keys::giftInSlot(2), "GiftShow2"},
        {"GiftHadNumber%d", keys::giftsOwned(3), "GiftHadNumber3"},
        {"GiftHadNumber%d (negative)", keys::giftsOwned(-1), "GiftHadNumber-1"},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(row.built, row.expected);
    }
}

}  // namespace
}  // namespace pl
