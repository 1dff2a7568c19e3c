/*
 * Runs storyDataArray against a game fixture, which supplies the device language and the asset
 * folder. The function takes no arguments, so the fixture has to be built before the call. Chinese
 * selects one story file and the other tested languages the English one, and a language override
 * takes effect on the next call. The two shipped files must agree index by index.
 */
#include "game/catalogue/StoryCatalogue.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

struct LanguageFile {
    const char* language;
    const char* file;
};

class StoryDataArrayTest : public testing::TestWithParam<LanguageFile> {};

TEST_P(StoryDataArrayTest, ReadsTheStoryFileOfTheDeviceLanguage) {
    support::GameFixture::Options options;
    // "ja" falls back to the English file, while "zh-TW" counts as Chinese in spite of its region
    // suffix.
    options.language = GetParam().language;
    support::GameFixture game(options);
    const std::vector<StoryData> stories = storyDataArray();
    // Without this, a file that failed to load could match an equally empty parse below.
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(stories,
              parseStoryData(support::readFileContents(options.assetRoot / GetParam().file)));
    EXPECT_FALSE(stories.front().defaultPid.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryDataArrayTest,
                         testing::Values(LanguageFile{"en", "storydata_en.json"},
                                         LanguageFile{"ja", "storydata_en.json"},
                                         LanguageFile{"zh-TW", "storydata_ch.json"}));

TEST(StoryDataArrayFileTest, BothLanguagesTellTheSameStoriesByIndex) {
    support::GameFixture game;
    const std::vector<StoryData> english = storyDataArray();
    game.services().language().setOverride("zh");
    const std::vector<StoryData> chinese = storyDataArray();
    ASSERT_EQ(english.size(), chinese.size());
    ASSERT_FALSE(english.empty());
    // Makes sure the override really led to another file; otherwise the loop would compare the
    // English stories with themselves.
    EXPECT_NE(english.front().contentArray, chinese.front().contentArray);
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the texts may differ between languages; the cat and the type at an index must
        // match.
        EXPECT_EQ(english[i].defaultPid, chinese[i].defaultPid);
        EXPECT_EQ(english[i].type, chinese[i].type);
    }
}

TEST(StoryDataArrayFileTest, AMissingFileGivesNoStories) {
    // Declared before the fixture and so destroyed after it, which keeps the folder in place while
    // the game uses it.
    support::TemporaryFolder assets;
    assets.write("storydata_en.json", R"({"data": [{"defaultPid": "3"}]})");
    support::GameFixture::Options options;
    options.language = "zh";
    options.assetRoot = assets.path();
    support::GameFixture game(options);
    // Chinese is chosen but just the English file exists, and there is no fallback to it. The
    // later override to "en" finds its story, so the empty result is not kept.
    EXPECT_TRUE(storyDataArray().empty());
    game.services().language().setOverride("en");
    ASSERT_EQ(storyDataArray().size(), 1u);
    EXPECT_EQ(storyDataArray().front().defaultPid, "3");
}

}  // namespace
}  // namespace pl
