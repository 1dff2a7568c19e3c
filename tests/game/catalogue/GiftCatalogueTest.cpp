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
        EXPECT_EQ(gifts[i].stringValue("gPicture"), "gift/gift" + std::to_string(gid) + ".png");
        EXPECT_EQ(gifts[i].stringValue("gCount"), "0");
        std::set<std::string> found;
        for (const auto& entry : gifts[i]) {
            found.insert(entry.first);
        }
        EXPECT_EQ(found, keys);
    }
}

TEST(GiftCatalogueTest, LookupFindsTheGift) {
    const InfoDict handkerchief = giftDicDataWithGid(7);
    EXPECT_EQ(handkerchief.stringValue("gNameEn"), "Handkerchief");
    EXPECT_EQ(handkerchief.stringValue("gName"), "四角巾");
    EXPECT_EQ(handkerchief.intValue("gLevel"), 2);
    EXPECT_EQ(handkerchief.stringValue("gDecription"),
              giftDicDataWithGid(6).stringValue("gDecription"));
    EXPECT_EQ(giftDicDataWithGid(6).stringValue("gDecription"), "有围巾就会很温暖吗？");
    EXPECT_EQ(giftDicDataWithGid(1).stringValue("gDecription"), "温暖");
    EXPECT_EQ(giftDicDataWithGid(8).intValue("gLevel"), 3);
    EXPECT_EQ(giftDicDataWithGid(9).stringValue("gNameEn"), "Barbell");
}

TEST(GiftCatalogueTest, UnknownGidsGiveAnEmptyRecord) {
    for (const int gid : {0, 10, -1, -9}) {
        SCOPED_TRACE(gid);
        const InfoDict none = giftDicDataWithGid(gid);
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(none.stringValue("gPicture"), "");
        EXPECT_EQ(none.intValue("gid"), 0);
    }
}

TEST(GiftCatalogueTest, TwoCallsGiveEqualButSeparateLists) {
    std::vector<InfoDict> first = giftDictionaryArray();
    EXPECT_EQ(first, giftDictionaryArray());
    first[0].set("gCount", "5");
    EXPECT_EQ(giftDictionaryArray()[0].stringValue("gCount"), "0");
}

}  // namespace
}  // namespace pl
