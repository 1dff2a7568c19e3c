/*
 * Pins the nine gift records handed out by giftDictionaryArray: their order, their exact key set
 * and a sample of their texts. Gifts are in gid order, so the gift with gid n is at index n - 1.
 * Each call must give an equal list that the caller may change freely.
 */
#include "game/catalogue/GiftCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pl {
namespace {

TEST(GiftCatalogueTest, NineGiftsInGidOrderWithSevenKeys) {
    const std::vector<InfoDict> gifts = giftDictionaryArray();
    ASSERT_EQ(gifts.size(), 9u);
    const std::set<std::string> keys = {"gid",    "gName",       "gNameEn", "gPicture",
                                        "gLevel", "gDecription", "gCount"};
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        SCOPED_TRACE(i);
        const int gid = static_cast<int>(i) + 1;
        EXPECT_EQ(gifts[i].intValue("gid"), gid);
        // The picture path follows from the gid: index 2 is gid 3 and needs "gift/gift3.png".
        // Reordering records or renaming a picture breaks this.
        EXPECT_EQ(gifts[i].stringValue("gPicture"), "gift/gift" + std::to_string(gid) + ".png");
        EXPECT_EQ(gifts[i].stringValue("gCount"), "0");
        std::set<std::string> found;
        for (const auto& entry : gifts[i]) {
            found.insert(entry.first);
        }
        // An exact match, so adding a key to a gift means adding it to the set above too.
        EXPECT_EQ(found, keys);
    }
}

// Finding a gift by its gid is the rule of every catalogue (CatalogueLookupTest).
TEST(GiftCatalogueTest, TextsAndLevelsOfSomeGifts) {
    const std::vector<InfoDict> gifts = giftDictionaryArray();
    ASSERT_EQ(gifts.size(), 9u);
    const InfoDict& handkerchief = gifts[6];
    EXPECT_EQ(handkerchief.stringValue("gNameEn"), "Handkerchief");
    EXPECT_EQ(handkerchief.stringValue("gName"), "四角巾");
    EXPECT_EQ(handkerchief.intValue("gLevel"), 2);
    // Gifts 6 and 7 carry the same description; the next check fixes its text, and so settles it
    // for both.
    EXPECT_EQ(handkerchief.stringValue("gDecription"), gifts[5].stringValue("gDecription"));
    EXPECT_EQ(gifts[5].stringValue("gDecription"), "有围巾就会很温暖吗？");
    EXPECT_EQ(gifts[0].stringValue("gDecription"), "温暖");
    EXPECT_EQ(gifts[7].intValue("gLevel"), 3);
    EXPECT_EQ(gifts[8].stringValue("gNameEn"), "Barbell");
}

TEST(GiftCatalogueTest, TwoCallsGiveEqualButSeparateLists) {
    std::vector<InfoDict> first = giftDictionaryArray();
    EXPECT_EQ(first, giftDictionaryArray());
    // Changes the first list after the comparison; the fresh call below must still report a count
    // of "0".
    first[0].set("gCount", "5");
    EXPECT_EQ(giftDictionaryArray()[0].stringValue("gCount"), "0");
}

}  // namespace
}  // namespace pl
