#include "engine/base/Utf8.h"
#include "engine/render/LineBreakRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BreakChance;
using engine::LineBreakRules;

// The chance of a break between the two characters of a two-character text.
BreakChance chanceBetween(const LineBreakRules& rules, std::string_view pair) {
    const std::u32string text = engine::utf32Of(pair);
    EXPECT_EQ(text.size(), 2u) << pair;
    return rules.chances(text).at(1);
}

// No line begins with closing punctuation nor ends with opening punctuation, whatever stands on
// the other side: a Han character, a letter, a digit or other punctuation.
TEST(LineBreakRulesTest, PunctuationStaysWithTheWordsItClosesOrOpens) {
    const LineBreakRules rules;
    const char* closers[] = {"。", "，", "、", "！", "？", "；", "：", "」", "』", "）",
                             "》", "〉", "】", "”",  "’",  "…",  "～", "·",  "％", "〕"};
    const char* openers[] = {"「", "『", "（", "《", "〈", "【", "“", "‘", "〔", "［"};
    const char* neighbours[] = {"猫", "a", "7", "。", "「", " "};
    for (const char* neighbour : neighbours) {
        for (const char* closer : closers) {
            SCOPED_TRACE(std::string(neighbour) + closer);
            EXPECT_EQ(chanceBetween(rules, std::string(neighbour) + closer),
                      BreakChance::Forbidden);
        }
        for (const char* opener : openers) {
            SCOPED_TRACE(std::string(opener) + neighbour);
            EXPECT_EQ(chanceBetween(rules, std::string(opener) + neighbour),
                      BreakChance::Forbidden);
        }
    }
}

TEST(LineBreakRulesTest, ChanceBetweenTwoCharacters) {
    struct Case {
        const char* pair;
        BreakChance expected;
    };
    const Case cases[] = {
        // Chinese breaks between characters, and after closing or before opening punctuation.
        {"猫咪", BreakChance::Allowed},
        {"。猫", BreakChance::Allowed},
        {"猫「", BreakChance::Allowed},
        {"」「", BreakChance::Allowed},
        {"，“", BreakChance::Allowed},
        {"”猫", BreakChance::Allowed},
        {"猫A", BreakChance::Allowed},
        {"A猫", BreakChance::Allowed},
        // Latin text breaks at spaces only: after the space, never before it.
        {"ab", BreakChance::Forbidden},
        {"a-", BreakChance::Forbidden},
        {"-b", BreakChance::Forbidden},
        {" b", BreakChance::Allowed},
        {"a ", BreakChance::Forbidden},
        {"  ", BreakChance::Forbidden},
        {"。 ", BreakChance::Forbidden},
        {"\u3000猫", BreakChance::Allowed},   // the ideographic space is a space
        {"a\u00a0", BreakChance::Forbidden},  // a no-break space joins
        {"\u00a0b", BreakChance::Forbidden},
        // ASCII brackets and stops are closers and openers like the others.
        {")猫", BreakChance::Allowed},
        {"猫(", BreakChance::Allowed},
        {"(猫", BreakChance::Forbidden},
        {"猫)", BreakChance::Forbidden},
        {"猫,", BreakChance::Forbidden},
        // A straight quote may open or close: it stays with both neighbours.
        {"意'", BreakChance::Forbidden},
        {"'记", BreakChance::Forbidden},
        {"猫/", BreakChance::Forbidden},
        // A number stays with the character it counts, where it fits.
        {"2份", BreakChance::Discouraged},
        {"份2", BreakChance::Allowed},
        {"23", BreakChance::Forbidden},
        // A dash of two is one mark.
        {"——", BreakChance::Forbidden},
        {"猫—", BreakChance::Allowed},
    };
    const LineBreakRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(chanceBetween(rules, c.pair), c.expected);
    }
}

TEST(LineBreakRulesTest, WordsKeptTogetherOnlyDiscourageBreaksTheRulesAllow) {
    LineBreakRules rules;
    rules.keepTogether("巧克力");
    rules.keepTogether("猫咪");
    rules.keepTogether("Cotton ice cream");
    rules.keepTogether("咪");  // one character: nothing to keep together
    struct Case {
        const char* text;
        std::vector<BreakChance> expected;
    };
    using enum BreakChance;
    const Case cases[] = {
        {"买巧克力", {Forbidden, Allowed, Discouraged, Discouraged}},
        {"小猫咪们", {Forbidden, Allowed, Discouraged, Allowed}},
        {"巧克", {Forbidden, Allowed}},
        {"猫咪咪", {Forbidden, Discouraged, Allowed}},
        {"a Cotton ice cream!",
         {Forbidden, Forbidden, Allowed, Forbidden, Forbidden, Forbidden, Forbidden, Forbidden,
          Forbidden, Discouraged, Forbidden, Forbidden, Forbidden, Discouraged, Forbidden,
          Forbidden, Forbidden, Forbidden, Forbidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rules.chances(engine::utf32Of(c.text)), c.expected);
    }
}

}  // namespace
