/*
 * Checks the path from the device language to the text on screen: a language code selects one of
 * two tables, a key selects the text, and a placeholder in it takes a value. Whatever cannot be
 * found reads as an empty string, with no fall back to the other language. The fixture sets the
 * language at start, and some tests override it while the game runs to show that the choice is
 * made anew.
 */
#include "game/catalogue/InfoDict.h"
#include "game/shell/TextTable.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

struct LanguageCase {
    const char* code;
    bool chinese;
};

class LanguageCodeTest : public testing::TestWithParam<LanguageCase> {};

// The code must begin with "zh" in either case and then end or go on with "-" or "_". So "ZH-hk"
// counts, while "zha" is another language and "z" is too short.
TEST_P(LanguageCodeTest, ChineseInEveryRegionEnglishOtherwise) {
    EXPECT_EQ(isChineseLanguageCode(GetParam().code), GetParam().chinese);
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageCodeTest,
                         testing::Values(LanguageCase{"zh", true}, LanguageCase{"zh-TW", true},
                                         LanguageCase{"zh_CN", true},
                                         LanguageCase{"zh_CN.UTF-8", true},
                                         LanguageCase{"zh-Hans-CN", true},
                                         LanguageCase{"ZH-hk", true}, LanguageCase{"en", false},
                                         LanguageCase{"en-US", false}, LanguageCase{"ja", false},
                                         LanguageCase{"zha", false}, LanguageCase{"z", false},
                                         LanguageCase{"", false}));

struct TableCase {
    const char* language;
    const char* tableFile;
    const char* bookTitle;
};

class DeviceLanguageTextTest : public testing::TestWithParam<TableCase> {};

TEST_P(DeviceLanguageTextTest, ReadsTheBuiltTableOfTheDeviceLanguage) {
    support::GameFixture::Options options;
    options.language = GetParam().language;
    support::GameFixture game(options);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(textTableFileName(), GetParam().tableFile);
    EXPECT_EQ(textForKey("bookSceneName"), GetParam().bookTitle);
    EXPECT_EQ(textForKey("noSuchTextKey"), "");
}

// Japanese has no table of its own and gets the English one; the Chinese regions share a single
// table.
INSTANTIATE_TEST_SUITE_P(Languages, DeviceLanguageTextTest,
                         testing::Values(TableCase{"en", "string_en.xml", "Cat Book"},
                                         TableCase{"ja", "string_en.xml", "Cat Book"},
                                         TableCase{"zh", "string_ch.xml", "猫咪图鉴"},
                                         TableCase{"zh-TW", "string_ch.xml", "猫咪图鉴"}));

TEST(TextTableTest, LooksTheTableUpAgainAfterTheLanguageChanges) {
    support::GameFixture game;
    // This first lookup matters: it gives the English table a chance to be kept, so the lookup
    // after the override proves that an earlier table is not used again.
    EXPECT_EQ(textForKey("bookSceneName"), "Cat Book");
    game.services().language().setOverride("zh_CN.UTF-8");
    EXPECT_TRUE(isChineseLanguage());
    EXPECT_EQ(textForKey("bookSceneName"), "猫咪图鉴");
}

// The two tables differ by one key, which exists only here.
constexpr const char* kEnglishTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
    <key>onlyInEnglish</key><string>English only</string>
    <key>inBoth</key><string>Both</string>
</dict></plist>)";
constexpr const char* kChineseTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
    <key>inBoth</key><string>两者</string>
</dict></plist>)";

TEST(TextTableTest, AKeyMissingFromTheChineseTableReadsEmptyWithoutFallback) {
    support::TemporaryFolder assets;
    assets.write("string_en.xml", kEnglishTable);
    assets.write("string_ch.xml", kChineseTable);
    support::GameFixture::Options options;
    options.language = "zh";
    options.assetRoot = assets.path();
    support::GameFixture game(options);
    EXPECT_EQ(textForKey("inBoth"), "两者");
    // An empty text, not the English one, even though the English table in the same folder has the
    // key.
    EXPECT_EQ(textForKey("onlyInEnglish"), "");
}

TEST(TextTableTest, AMissingOrBrokenTableReadsEmpty) {
    support::TemporaryFolder assets;
    // Cut off in the middle of the dictionary, and there is no English table at all. The key
    // stands before the cut but still reads empty, so a broken table is not used in part.
    assets.write("string_ch.xml", "<plist><dict><key>inBoth</key>");
    support::GameFixture::Options options;
    options.assetRoot = assets.path();
    support::GameFixture game(options);
    EXPECT_EQ(textForKey("inBoth"), "");
    game.services().language().setOverride("zh");
    EXPECT_EQ(textForKey("inBoth"), "");
}

TEST(TextTableTest, LocalizedFieldTakesThePairOfTheDeviceLanguage) {
    support::GameFixture game;
    const InfoDict pet{{"petName", "小白"}, {"petNameEn", "Snowy"}, {"restTip", "睡觉"}};
    // English reads the key with "En" appended, here "petNameEn". There is no "restTipEn", so the
    // next line gets an empty text and not the Chinese one.
    EXPECT_EQ(localizedField(pet, "petName"), "Snowy");
    EXPECT_EQ(localizedField(pet, "restTip"), "");
    game.services().language().setOverride("zh-TW");
    EXPECT_EQ(localizedField(pet, "petName"), "小白");
    EXPECT_EQ(localizedField(pet, "restTip"), "睡觉");
}

struct PlaceholderCase {
    const char* format;
    const char* value;
    const char* filled;
};

class FillPlaceholderTest : public testing::TestWithParam<PlaceholderCase> {};

// The first "%s" is replaced once and the value is never read as a format: "%s%n%d" comes out as
// it went in. A second "%s" stays, and so does a lone "%" as in "100%".
TEST_P(FillPlaceholderTest, PutsTheValueInAsPlainText) {
    EXPECT_EQ(fillPlaceholder(GetParam().format, GetParam().value), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FillPlaceholderTest,
    testing::Values(PlaceholderCase{"You made %s!", "Cake", "You made Cake!"},
                    PlaceholderCase{"你做出了%s！", "蛋糕", "你做出了蛋糕！"},
                    PlaceholderCase{"You made %s!", "%s%n%d", "You made %s%n%d!"},
                    PlaceholderCase{"%s and %s", "one", "one and %s"},
                    PlaceholderCase{"%s", "", ""},
                    PlaceholderCase{"no placeholder", "x", "no placeholder"},
                    PlaceholderCase{"100%", "x", "100%"}, PlaceholderCase{"", "x", ""}));

}  // namespace
}  // namespace pl
