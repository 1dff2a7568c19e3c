#include "engine/base/Utf8.h"
#include "engine/render/LineBreakRules.h"
#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LineBreaker;
using engine::LineBreakRules;

struct Wrapped {
    std::string lines;  // joined by "|"
    bool fits = true;
};

// Every character one unit wide, so that the width is the number of characters a line holds.
Wrapped wrap(const LineBreakRules& rules, std::string_view utf8, float width) {
    const std::u32string text = engine::utf32Of(utf8);
    const std::vector<engine::CodePoint> characters = engine::decodeUtf8(utf8);
    LineBreaker breaker(
        text, rules.chances(text),
        [](std::size_t begin, std::size_t end) { return static_cast<float>(end - begin); }, width);
    const LineBreaker::Result result = breaker.breakLines();
    Wrapped wrapped{"", result.fits};
    for (const engine::LineRange& line : result.lines) {
        if (!wrapped.lines.empty() || &line != &result.lines.front()) wrapped.lines += "|";
        if (line.end > line.begin) {
            wrapped.lines += std::string(
                utf8.substr(characters[line.begin].begin,
                            characters[line.end - 1].end - characters[line.begin].begin));
        }
    }
    return wrapped;
}

struct Case {
    const char* text;
    float width;
    const char* expected;
    bool fits = true;
};

void expectWrapped(const LineBreakRules& rules, const Case& c) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.width);
    const Wrapped wrapped = wrap(rules, c.text, c.width);
    EXPECT_EQ(wrapped.lines, c.expected);
    EXPECT_EQ(wrapped.fits, c.fits);
}

// Each closer would begin the second line, and each opener end the first, if lines only filled
// up: the mark goes with the character before (a closer) or after (an opener) it.
TEST(LineBreakerTest, PunctuationNeverBeginsOrEndsALineItMustNot) {
    const LineBreakRules rules;
    for (const char* closer :
         {"。", "，", "、", "！", "？", "；", "：", "」", "』", "）", "》", "】", "”", "’", "…"}) {
        const std::string text = std::string("一二三四") + closer + "五六七八";
        const std::string expected = std::string("一二三|四") + closer + "五六|七八";
        expectWrapped(rules, {text.c_str(), 4, expected.c_str()});
    }
    for (const char* opener : {"「", "『", "（", "《", "【", "“", "‘"}) {
        const std::string text = std::string("一二三") + opener + "四五六七";
        const std::string expected = std::string("一二三|") + opener + "四五|六七";
        expectWrapped(rules, {text.c_str(), 4, expected.c_str()});
    }
}

TEST(LineBreakerTest, LinesFillUpToTheLastBreakTheRulesAllow) {
    const LineBreakRules rules;
    const Case cases[] = {
        {"一二三四五六七八", 4, "一二三四|五六七八"},
        {"一二三四五六七八", 0, "一二三四五六七八"},  // no width: one line
        {"the quick brown fox", 10, "the quick|brown fox"},
        {"cat   dog", 4, "cat|dog"},  // the spaces at a break go
        {"  cat", 10, "  cat"},       // those at the start stay
        {"cat   ", 10, "cat"},        // and those at the end go
        {"", 4, ""},
        {"寓意'记住我'，‘把我带走’。", 5, "寓意'记住|我'，‘把|我带走’。"},
        {"一二三2份白", 4, "一二三|2份白"},  // a number with what it counts
        {"一二三——四五", 4, "一二三|——四五"},
        {"小猫咪Tom来了", 5, "小猫咪|Tom来了"},
        {"他说：“好的”。", 5, "他说：|“好的”。"},
        // A word too long for any line breaks anywhere, and the text does not fit.
        {"supercalifragilistic", 8, "supercal|ifragili|stic", false},
        {"a supercalifragilistic b", 8, "a|supercal|ifragili|stic b", false},
        {"一二", 0.5f, "一|二", false},  // one character per line, however narrow
    };
    for (const Case& c : cases) expectWrapped(rules, c);
}

TEST(LineBreakerTest, WordsKeptTogetherMoveToTheNextLineOrBreakWhereTheyCannotFit) {
    LineBreakRules rules;
    rules.keepTogether("巧克力");
    rules.keepTogether("Cotton ice cream");
    const Case cases[] = {
        {"买牛奶和巧克力吧", 6, "买牛奶和|巧克力吧"},
        {"巧克力", 2, "巧克|力"},  // a word alone too long for a line still fits, broken
        {"You made Cotton ice cream!", 20, "You made|Cotton ice cream!"},
        {"You made Cotton ice cream!", 12, "You made|Cotton ice|cream!"},
    };
    for (const Case& c : cases) expectWrapped(rules, c);
}

// The last line is not one character (with its punctuation) when moving the break before it
// gives it more and every line still fits; it stays so when no such break exists.
TEST(LineBreakerTest, TheLastLineDoesNotStandAlone) {
    const LineBreakRules rules;
    const Case cases[] = {
        {"一二三四五六七", 6, "一二三四五|六七"},
        {"一二三四五六七。", 6, "一二三四五|六七。"},
        {"一二三四五六七八九十甲", 5, "一二三四五|六七八九|十甲"},
        {"the cat sat on a mat a", 8, "the cat|sat on a|mat a"},
        {"一二", 1, "一|二"},  // the line before would be left alone instead
        {"一二三四五六七八", 4, "一二三四|五六七八"},
        {"一二三「四", 4, "一二三|「四"},
    };
    for (const Case& c : cases) expectWrapped(rules, c);
}

// Lines are found with few measures, none much longer than a line: a text of many thousand
// characters breaks at once.
TEST(LineBreakerTest, LongTextsTakeMeasuresOfAboutALine) {
    const std::u32string text(20000, U'x');
    const LineBreakRules rules;
    std::size_t longest = 0;
    int measures = 0;
    LineBreaker breaker(
        text, rules.chances(text),
        [&](std::size_t begin, std::size_t end) {
            longest = std::max(longest, end - begin);
            ++measures;
            return static_cast<float>(end - begin);
        },
        40);
    const LineBreaker::Result result = breaker.breakLines();
    EXPECT_EQ(result.lines.size(), 500u);
    EXPECT_FALSE(result.fits);
    EXPECT_LE(longest, 80u);
    EXPECT_LE(measures, 500 * 16);
}

}  // namespace
