/*
 * Keeps the gift table as constant text and builds a fresh list of records from it on request. The
 * lookup by gid builds that whole list and then searches it. Nothing is cached, so a caller can
 * change the records it gets without touching the table.
 */
#include "game/catalogue/GiftCatalogue.h"

#include "game/catalogue/CatalogueLookup.h"

namespace pl {

namespace {

// The numbers stay decimal text because InfoDict stores text only; readers convert them with
// intValue.
struct GiftRow {
    const char* gid;
    const char* gName;
    const char* gNameEn;
    const char* gPicture;
    const char* gLevel;
    // The key is spelt so in the gift table and in every record read from it; it stays as it is.
    const char* gDecription;
};

constexpr GiftRow kGifts[] = {
    {"1", "哑铃", "Dumbbell", "gift/gift1.png", "1", "温暖"},
    {"2", "麝香豆", "Love pea", "gift/gift2.png", "1", "麝香豆"},
    {"3", "自拍杆", "Selfie stick", "gift/gift3.png", "1", "自拍杆"},
    {"4", "沙铲", "Sand shovel", "gift/gift4.png", "1", "沙铲"},
    {"5", "皮球", "Ball", "gift/gift5.png", "2", "皮球"},
    {"6", "田园猫的围巾", "Scarf", "gift/gift6.png", "2", "有围巾就会很温暖吗？"},
    {"7", "四角巾", "Handkerchief", "gift/gift7.png", "2", "有围巾就会很温暖吗？"},
    {"8", "大咸鱼", "Salt Fish", "gift/gift8.png", "3", "大咸鱼"},
    {"9", "杠铃", "Barbell", "gift/gift9.png", "2", "黑糖的杠铃"},
};

}  // namespace

std::vector<InfoDict> giftDictionaryArray() {
    std::vector<InfoDict> gifts;
    for (const GiftRow& row : kGifts) {
        gifts.push_back({{"gid", row.gid},
                         {"gName", row.gName},
                         {"gNameEn", row.gNameEn},
                         {"gPicture", row.gPicture},
                         {"gLevel", row.gLevel},
                         {"gDecription", row.gDecription},
                         {"gCount", "0"}});
    }
    return gifts;
}

// Builds all nine records to return one, so a loop over many gids does less work on a single
// giftDictionaryArray().
InfoDict giftDicDataWithGid(int gid) {
    return lastRowWithId(giftDictionaryArray(), "gid", gid);
}

}  // namespace pl
