/*
 * Checks how parseStoryData turns JSON text into StoryData values, and which file name goes with
 * each language. The parser is lenient in steps: text without a usable "data" array gives no
 * stories, an element that is not an object gives an empty story, and a member of the wrong kind
 * stays empty while its neighbours are still read. Elements keep their position, so an index means
 * the same story whatever else is damaged. Very deep nesting must also end in one of these
 * results.
 */
#include "game/catalogue/StoryCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

using Texts = std::vector<std::string>;

TEST(StoryCatalogueTest, ReadsEveryMemberOfAStory) {
    // The unknown member "extra" is ignored, even though its value is a number and not text.
    const std::vector<StoryData> stories = parseStoryData(R"({"data": [{
        "contentArray": ["[PN]: hello [ME]", "line 2"],
        "commentGoodArray": ["good"],
        "commentBadArray": ["bad", "worse"],
        "contentPidArray": ["3", "0"],
        "commentGoodPidArray": ["3"],
        "commentBadPidArray": ["4", "3"],
        "wantFoodArray": ["1", "6"],
        "defaultPid": "3",
        "type": "1",
        "extra": 12
    }]})");
    ASSERT_EQ(stories.size(), 1u);
    const StoryData& story = stories[0];
    EXPECT_EQ(story.contentArray, (Texts{"[PN]: hello [ME]", "line 2"}));
    EXPECT_EQ(story.commentGoodArray, (Texts{"good"}));
    EXPECT_EQ(story.commentBadArray, (Texts{"bad", "worse"}));
    EXPECT_EQ(story.contentPidArray, (Texts{"3", "0"}));
    EXPECT_EQ(story.commentGoodPidArray, (Texts{"3"}));
    EXPECT_EQ(story.commentBadPidArray, (Texts{"4", "3"}));
    EXPECT_EQ(story.wantFoodArray, (Texts{"1", "6"}));
    EXPECT_EQ(story.defaultPid, "3");
    EXPECT_EQ(story.type, "1");
}

TEST(StoryCatalogueTest, KeepsFileOrderAndUtf8Text) {
    const std::vector<StoryData> stories = parseStoryData(
        R"({"data": [{"defaultPid": "1"}, {"defaultPid": "2", "contentArray": ["喵～，你好！"]},
                     {"defaultPid": "3"}]})");
    ASSERT_EQ(stories.size(), 3u);
    EXPECT_EQ(stories[0].defaultPid, "1");
    EXPECT_EQ(stories[1].defaultPid, "2");
    EXPECT_EQ(stories[1].contentArray, (Texts{"喵～，你好！"}));
    EXPECT_EQ(stories[2].defaultPid, "3");
}

struct BrokenFileCase {
    const char* name;
    std::string text;
};

TEST(StoryCatalogueTest, FilesWithoutAStoryListGiveNoStories) {
    // Malformed text gives nothing at all: the second case holds one complete story, but the
    // missing closing bracket discards it too. The last two cases nest 100000 arrays, which a
    // parser recursing once per level without a limit could not survive on an ordinary stack.
    const BrokenFileCase cases[] = {
        {"empty text", ""},
        {"malformed", R"({"data": [{"defaultPid": "1"})"},
        {"trailing garbage", R"({"data": []} x)"},
        {"no data", R"({"stories": [{"defaultPid": "1"}]})"},
        {"data not an array", R"({"data": {"defaultPid": "1"}})"},
        {"data a string", R"({"data": "stories"})"},
        {"empty data", R"({"data": []})"},
        {"top level an array", R"([{"data": []}])"},
        {"top level a string", R"("data")"},
        {"unclosed deep nesting", std::string(100000, '[')},
        {"closed deep nesting", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parseStoryData(c.text).empty());
    }
}

TEST(StoryCatalogueTest, DeepNestingInsideTheStoryListIsAnEmptyStory) {
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    // The nested arrays appear once as a list element and once as the contentArray of an object.
    // The first is not an object and the second holds no strings, so both give an empty story and
    // the count stays two.
    const std::vector<StoryData> stories =
        parseStoryData(R"({"data": [)" + nested + R"(, {"contentArray": )" + nested + "}]}");
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0], StoryData{});
    EXPECT_EQ(stories[1], StoryData{});
}

TEST(StoryCatalogueTest, OnlyDefaultPidMakesACatchStory) {
    const std::vector<StoryData> stories = parseStoryData(R"({"data": [{"defaultPid": "3"}]})");
    ASSERT_EQ(stories.size(), 1u);
    StoryData expected;
    expected.defaultPid = "3";
    EXPECT_EQ(stories[0], expected);
}

struct MemberCase {
    const char* name;
    const char* story;
    StoryData expected;
};

// Builds an expected story by changing only the named members of a default one. The parameter is a
// plain function pointer, so the lambdas passed in must not capture anything.
StoryData storyWith(void (*fill)(StoryData&)) {
    StoryData story;
    fill(story);
    return story;
}

TEST(StoryCatalogueTest, MembersOfTheWrongKindStayEmpty) {
    // Wrong kinds are not converted: the number 1 for type leaves it empty rather than "1". In
    // arrays, just the strings survive, in order, so the seven elements of the mixed contentArray
    // become "a" and "e".
    const MemberCase cases[] = {
        {"type as a number", R"({"defaultPid": "2", "type": 1})",
         storyWith([](StoryData& s) { s.defaultPid = "2"; })},
        {"defaultPid as a number", R"({"defaultPid": 2, "type": "1"})",
         storyWith([](StoryData& s) { s.type = "1"; })},
        {"contentArray as a string", R"({"contentArray": "hello"})", StoryData{}},
        {"wantFoodArray as an object", R"({"wantFoodArray": {"0": "1"}})", StoryData{}},
        {"non-string elements are skipped",
         R"({"contentArray": ["a", 1, null, {"b": "c"}, ["d"], "e", true],
             "wantFoodArray": [2, "3"]})",
         storyWith([](StoryData& s) {
             s.contentArray = {"a", "e"};
             s.wantFoodArray = {"3"};
         })},
        {"empty arrays", R"({"contentArray": [], "commentBadArray": []})", StoryData{}},
        {"defaultPid null", R"({"defaultPid": null})", StoryData{}},
        {"string with a NUL", R"({"defaultPid": "1\u00002"})", storyWith([](StoryData& s) {
             // The explicit length 3 keeps the text after the NUL, where a plain C string would
             // end. The literal is split because "\02" in one piece would be read as a single
             // octal escape.
             s.defaultPid = std::string(
                 "1\0"
                 "2",
                 3);
         })},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StoryData> stories =
            parseStoryData(std::string(R"({"data": [)") + c.story + "]}");
        ASSERT_EQ(stories.size(), 1u);
        EXPECT_EQ(stories[0], c.expected);
    }
}

TEST(StoryCatalogueTest, StoryElementsThatAreNotObjectsKeepTheirPlaceEmpty) {
    const std::vector<StoryData> stories =
        parseStoryData(R"({"data": [5, "story", null, [], {"defaultPid": "7"}]})");
    ASSERT_EQ(stories.size(), 5u);
    // The four elements that are not objects still take up indexes 0 to 3; dropping them would
    // move the real story away from index 4.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stories[i], StoryData{}) << i;
    }
    EXPECT_EQ(stories[4].defaultPid, "7");
}

TEST(StoryCatalogueTest, FileNamePerLanguage) {
    EXPECT_EQ(storyFileName(true), "storydata_ch.json");
    EXPECT_EQ(storyFileName(false), "storydata_en.json");
}

}  // namespace
}  // namespace pl
