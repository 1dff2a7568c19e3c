// Checks of the text tables and story files shipped with the game, read from the source tree.
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catalogue/StoryCatalogue.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace pl {
namespace {

// The path starts at PL_SOURCE_DIR, which the build has to define, so the result does not depend
// on the directory the tests run in.
std::string readStaticAsset(const std::string& name) {
    return support::readFileContents(std::filesystem::path(PL_SOURCE_DIR) / "assets/static" / name);
}

// Replaces the five named entities of XML; numeric references stay as they are. The ampersand
// comes last, so an escaped "&amp;lt;" ends as the text "&lt;" and is not decoded a second time.
std::string unescapeXml(std::string text) {
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search goes on behind the inserted character, so a new ampersand cannot join the
        // text after it: "&amp;amp;" becomes "&amp;".
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + character.size())) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

// Returns the text of the next element with this tag at or after pos and moves pos behind its
// closing tag. If none is complete, pos becomes npos and the result is empty; a search from npos
// finds nothing, so later calls fail too. The opening tag must have no attributes. For a key
// element holding "a" at position 0, the text starts at 5, the closing tag at 6, and pos becomes
// 12.
std::string elementText(const std::string& xml, const std::string& tag, std::size_t& pos) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    const std::size_t begin = xml.find(open, pos);
    // A missing opening tag passes its npos on to end, so the one test below covers both tags.
    const std::size_t end = begin == std::string::npos ? begin : xml.find(close, begin);
    if (end == std::string::npos) {
        pos = std::string::npos;
        return "";
    }
    pos = end + close.size();
    return unescapeXml(xml.substr(begin + open.size(), end - begin - open.size()));
}

// The text tables are one flat dictionary of <key> and <string> pairs.
std::map<std::string, std::string> readTextTable(const std::string& name) {
    const std::string xml = readStaticAsset(name);
    std::map<std::string, std::string> table;
    std::size_t pos = 0;
    while (true) {
        // Both calls share pos, so a value is the next string element after its key. If either is
        // missing, pos is npos and the loop ends without storing half a pair.
        const std::string key = elementText(xml, "key", pos);
        const std::string value = elementText(xml, "string", pos);
        if (pos == std::string::npos) {
            break;
        }
        // emplace keeps the first value of a repeated key and reports false. The failure is
        // recorded and reading goes on, so one run names all duplicates.
        EXPECT_TRUE(table.emplace(key, value).second) << "duplicate key " << key;
    }
    return table;
}

const char* const kTextKeys[] = {
    "homepageGuideText",
    "homepageGiftGuideText",
    "homepagePlayGuideText",
    "homepageFoodBookGuideText",
    "catchGuideText",
    "congratulation",
    "cookingSceneGuideText",
    "cookSceneName",
    "coinNotEngouthText",
    "cookSuccess",
    "cookFailed",
    "storyHouseSceneName",
    "storyMeName",
    "giftGuideText",
    "giftSceneName",
    "catBookGuideText",
    "bookSceneName",
    "needCatToLockOutText",
    "shareSentText",
    "shareCopiedText",
    "shareFailedText",
    "progressNotSavedText",
    "progressSavedAgainText",
    "soundOffText",
    "soundOnText",
    "settingsTitle",
    "settingsSoundOn",
    "settingsSoundOff",
    "settingsLanguageDevice",
    "settingsLanguageChinese",
    "settingsLanguageEnglish",
    "settingsSaveCopy",
    "settingsLoad",
    "settingsPhoto",
    "settingsVersion",
    "photoSavedText",
    "progressCopySavedText",
    "settingsUndoLoad",
    "loadConfirm",
    "loadCancel",
    "loadSummaryText",
    "loadDropHintText",
    "loadRefusedText",
    "loadFailedText",
    "progressLoadedText",
    "loadUndoneText",
    "fileNotKeptText",
    "newVersionReadyText",
};

TEST(ContentFilesTest, TextTablesHoldEveryKey) {
    for (const char* file : {"string_en.xml", "string_ch.xml"}) {
        SCOPED_TRACE(file);
        const std::map<std::string, std::string> table = readTextTable(file);
        // The equal count, together with finding each key below, also rules out keys that are not
        // in the list.
        EXPECT_EQ(table.size(), std::size(kTextKeys));
        for (const char* key : kTextKeys) {
            const auto found = table.find(key);
            // Stops the test on a missing key, because the next line reads through the iterator
            // and at() further down would throw.
            ASSERT_NE(found, table.end()) << key;
            EXPECT_NE(found->second, "") << key;
        }
        const std::string& cookSuccess = table.at("cookSuccess");
        // One percent sign in all, and it belongs to "%s". A text with "100%" beside the
        // placeholder would count two and fail.
        EXPECT_EQ(std::count(cookSuccess.begin(), cookSuccess.end(), '%'), 1) << cookSuccess;
        EXPECT_NE(cookSuccess.find("%s"), std::string::npos) << cookSuccess;
    }
}

// Turning the number back into text rejects anything but its plain form: "3rd" and "03" both read
// as 3, but neither equals "3". The range is checked as well, so a catalogue record outside 1 to
// 25 does not count.
bool isCataloguePid(const std::string& pid) {
    const int number = InfoDict::leadingInt(pid);
    return pid == std::to_string(number) && number >= 1 && number <= 25 &&
           !petDicDataWithPid(number).empty();
}

// The same comparison of text and number, but with no range: any id the food catalogue knows will
// do.
bool isCatalogueFid(const std::string& fid) {
    const int number = InfoDict::leadingInt(fid);
    return fid == std::to_string(number) && !foodDicDataWithFid(number).empty();
}

// Every bracket in a line opens one of the two markers the story house replaces.
bool hasOnlyKnownMarkers(const std::string& line) {
    // substr stops at the end of the line, so a bracket cut short, such as "[M", is compared as it
    // stands and fails. A line without brackets passes.
    for (std::size_t at = line.find('['); at != std::string::npos; at = line.find('[', at + 1)) {
        const std::string marker = line.substr(at, 4);
        if (marker != "[ME]" && marker != "[PN]") {
            return false;
        }
    }
    return true;
}

// Returns nothing because ASSERT needs that. A failed ASSERT leaves only this function, and the
// caller goes on with its own checks.
void expectWellFormedStory(const StoryData& story) {
    EXPECT_TRUE(isCataloguePid(story.defaultPid)) << story.defaultPid;
    ASSERT_FALSE(story.contentArray.empty());
    EXPECT_FALSE(story.commentGoodArray.empty());
    EXPECT_FALSE(story.commentBadArray.empty());
    // Line 0 names the story's cat, so that cat should also be the one shown.
    ASSERT_FALSE(story.contentPidArray.empty());
    EXPECT_EQ(story.contentPidArray[0], story.defaultPid);
    // Each list of pids runs beside its list of lines, entry i belonging to line i, so the lengths
    // must agree.
    EXPECT_EQ(story.contentPidArray.size(), story.contentArray.size());
    EXPECT_EQ(story.commentGoodPidArray.size(), story.commentGoodArray.size());
    EXPECT_EQ(story.commentBadPidArray.size(), story.commentBadArray.size());
    for (const auto* pids :
         {&story.contentPidArray, &story.commentGoodPidArray, &story.commentBadPidArray}) {
        for (const std::string& pid : *pids) {
            EXPECT_TRUE(isCataloguePid(pid)) << pid;
        }
    }
    for (const std::string& fid : story.wantFoodArray) {
        EXPECT_TRUE(isCatalogueFid(fid)) << fid;
    }
    // Type "1" marks a cooking story. Stories of another type may leave the list of wanted foods
    // empty.
    if (story.type == "1") {
        EXPECT_FALSE(story.wantFoodArray.empty()) << "a cooking story wants a food";
    }
    for (const auto* lines :
         {&story.contentArray, &story.commentGoodArray, &story.commentBadArray}) {
        for (const std::string& line : *lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_TRUE(hasOnlyKnownMarkers(line)) << line;
        }
    }
}

// Looks only at the story lines, not at the good or bad comments. An empty list of stories gives
// false.
bool anyLineHas(const std::vector<StoryData>& stories, const std::string& marker) {
    return std::any_of(stories.begin(), stories.end(), [&](const StoryData& story) {
        return std::any_of(
            story.contentArray.begin(), story.contentArray.end(),
            [&](const std::string& line) { return line.find(marker) != std::string::npos; });
    });
}

TEST(ContentFilesTest, StoryFilesTellTheSameStoriesInBothLanguages) {
    const std::vector<StoryData> english = parseStoryData(readStaticAsset(storyFileName(false)));
    const std::vector<StoryData> chinese = parseStoryData(readStaticAsset(storyFileName(true)));
    ASSERT_GE(english.size(), 8u);
    // The loop reads both lists with one index, so different lengths must end the test here.
    ASSERT_EQ(english.size(), chinese.size());

    int cookingStories = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE("story " + std::to_string(i));
        const StoryData& en = english[i];
        const StoryData& ch = chinese[i];
        expectWellFormedStory(en);
        expectWellFormedStory(ch);
        // Ids, type and foods do not depend on the language and must be equal. Of the lines
        // themselves only the counts can be compared.
        EXPECT_EQ(en.defaultPid, ch.defaultPid);
        EXPECT_EQ(en.type, ch.type);
        EXPECT_EQ(en.wantFoodArray, ch.wantFoodArray);
        EXPECT_EQ(en.contentPidArray, ch.contentPidArray);
        EXPECT_EQ(en.commentGoodPidArray, ch.commentGoodPidArray);
        EXPECT_EQ(en.commentBadPidArray, ch.commentBadPidArray);
        EXPECT_EQ(en.contentArray.size(), ch.contentArray.size());
        EXPECT_EQ(en.commentGoodArray.size(), ch.commentGoodArray.size());
        EXPECT_EQ(en.commentBadArray.size(), ch.commentBadArray.size());
        cookingStories += en.type == "1" ? 1 : 0;
    }
    EXPECT_GT(cookingStories, 0);
    // Together with the check above this asks for at least one cooking story and at least one of
    // another type.
    EXPECT_LT(cookingStories, static_cast<int>(english.size())) << "no catch story";
    for (const auto* stories : {&english, &chinese}) {
        // Each language must use both markers somewhere, though no single story has to.
        EXPECT_TRUE(anyLineHas(*stories, "[ME]"));
        EXPECT_TRUE(anyLineHas(*stories, "[PN]"));
    }
}

// How a story says what goes into a dish, in one language: "<amount> [<unit> of] <ingredient>"
// and the way it is made.
struct RecipeWords {
    const char* language;
    bool chinese;
    std::regex amountOfIngredient;  // group 1 the amount, group 2 the ingredient
    // This map and the next must hold the words their pattern can capture, because the test looks
    // them up with at(), which throws for an unknown one.
    std::map<std::string, int> amounts;
    std::map<std::string, int> ingredients;  // the digit of the recipe code it stands for
    std::regex baked;
    std::regex frozen;
};

// A recipe code's first four digits count milk, eggs, sugar and chocolate; the fifth is the
// way it is made, 1 frozen and 2 baked.
std::map<int, int> amountsOfCode(const std::string& code) {
    // Digits of 0 are left out, since a story does not mention what a dish lacks. The code "20132"
    // gives {0: 2, 2: 1, 3: 3}: two of milk, one of sugar, three of chocolate. The code needs at
    // least four digits.
    std::map<int, int> amounts;
    for (int digit = 0; digit < 4; ++digit) {
        if (code[static_cast<std::size_t>(digit)] != '0') amounts[digit] = code[digit] - '0';
    }
    return amounts;
}

// The recipe book's own pages are kept as they were given, and one of them calls its dish by
// another name and another leaves out an ingredient; a story that asks for one dish therefore
// names it as the kitchen does and says itself what goes into it and how it is made.
TEST(ContentFilesTest, CookingStoriesSayWhatGoesIntoTheDishTheyAskFor) {
    // The English unit may be missing, so "two cups of milk" and "two eggs" both match. The
    // Chinese pattern needs a measure word and lists whole words as alternatives: std::regex works
    // on single chars here, and a bracket set would match parts of a character.
    const RecipeWords languages[] = {
        {"en",
         false,
         std::regex(R"(\b(one|two|three|four|five|six) (?:\w+ of )?(milk|eggs?|sugar|chocolate)\b)",
                    std::regex::icase),
         {{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6}},
         {{"milk", 0}, {"egg", 1}, {"eggs", 1}, {"sugar", 2}, {"chocolate", 3}},
         std::regex(R"(\b(bake|baked|oven)\b)", std::regex::icase),
         std::regex(R"(\b(freeze|frozen)\b)", std::regex::icase)},
        {"zh",
         true,
         std::regex("(一|两|三|四|五|六)(?:杯|个|勺|块|份)(牛奶|鸡蛋|白糖|巧克力)"),
         {{"一", 1}, {"两", 2}, {"三", 3}, {"四", 4}, {"五", 5}, {"六", 6}},
         {{"牛奶", 0}, {"鸡蛋", 1}, {"白糖", 2}, {"巧克力", 3}},
         std::regex("烤"),
         std::regex("冻")},
    };
    for (const RecipeWords& words : languages) {
        SCOPED_TRACE(words.language);
        const auto stories = parseStoryData(readStaticAsset(storyFileName(words.chinese)));
        int described = 0;
        for (const StoryData& story : stories) {
            // Only cooking stories that want exactly one dish can be held against one recipe; the
            // others are passed over.
            if (story.type != "1" || story.wantFoodArray.size() != 1) continue;
            const InfoDict food = foodDicDataWithFid(InfoDict::leadingInt(story.wantFoodArray[0]));
            std::string told;
            // The line break keeps an amount at the end of one line from joining an ingredient at
            // the start of the next, as the patterns do not match across it.
            for (const std::string& line : story.contentArray) told += line + "\n";
            SCOPED_TRACE(told);
            EXPECT_NE(told.find(food.stringValue(words.chinese ? "foodName" : "foodNameEn")),
                      std::string::npos)
                << "the dish is named as the kitchen names it";
            std::map<int, int> said;
            // Walks through the matches in order; "two cups of milk and one egg" gives {0: 2, 1:
            // 1}, which fits a code starting with "2100". An ingredient named without an amount is
            // not counted.
            for (std::sregex_iterator it(told.begin(), told.end(), words.amountOfIngredient), end;
                 it != end; ++it) {
                std::string amount = (*it)[1];
                std::string ingredient = (*it)[2];
                if (!words.chinese) {
                    // The pattern ignores case, so "Two" at the start of a sentence matches, but
                    // the map's keys are in lower case.
                    std::transform(amount.begin(), amount.end(), amount.begin(), ::tolower);
                }
                // Assignment lets a later amount replace an earlier one, so the last amount told
                // for an ingredient counts.
                said[words.ingredients.at(ingredient)] = words.amounts.at(amount);
            }
            const std::string code = food.stringValue("cookBook");
            // The whole maps are compared, so an ingredient too many fails just as a missing one
            // or a wrong amount does.
            EXPECT_EQ(said, amountsOfCode(code)) << "for the recipe " << code;
            EXPECT_TRUE(std::regex_search(told, code[4] == '1' ? words.frozen : words.baked));
            ++described;
        }
        // Without a minimum the test would pass even if every story were passed over above.
        EXPECT_GE(described, 5);
    }
}

}  // namespace
}  // namespace pl
