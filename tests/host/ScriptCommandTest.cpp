#include "host/ScriptCommand.h"

#include <gtest/gtest.h>

namespace host {
namespace {

template <typename T>
T only(const std::string& line) {
    const ParsedLine parsed = parseScriptLine(line);
    EXPECT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.command.size(), 1u) << line;
    if (parsed.command.empty() || !std::holds_alternative<T>(parsed.command[0])) {
        ADD_FAILURE() << "unexpected command for: " << line;
        return T{};
    }
    return std::get<T>(parsed.command[0]);
}

TEST(ScriptCommand, BlankLinesAndCommentsAreSkipped) {
    // A vertical tab or form feed is white space too: such a line once read past an empty
    // list of words.
    for (const char* line : {"", "   ", "# tap 1 2", "  # note", "\r", "\v", " \f\t", "\v# note"}) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.command.empty()) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
}

TEST(ScriptCommand, ParsesTouchesInDesignPoints) {
    const auto tap = only<command::Tap>("tap 240.5 160");
    EXPECT_FLOAT_EQ(tap.x, 240.5f);
    EXPECT_FLOAT_EQ(tap.y, 160);
    const auto down = only<command::Down>("down 3 10 20");
    EXPECT_EQ(down.touch, 3);
    EXPECT_FLOAT_EQ(down.y, 20);
    EXPECT_EQ(only<command::Up>("up 9 1 1").touch, 9);
    EXPECT_EQ(only<command::Move>("move 0 -5 7").x, -5);
}

TEST(ScriptCommand, ParsesTimeAndFiles) {
    EXPECT_DOUBLE_EQ(only<command::Wait>("wait 0.25").seconds, 0.25);
    EXPECT_EQ(only<command::Clock>("clock +86400").deltaSeconds, 86400);
    EXPECT_EQ(only<command::Clock>("clock -60").deltaSeconds, -60);
    EXPECT_EQ(only<command::Clock>("clock -9223372036854775808").deltaSeconds, INT64_MIN);
    EXPECT_EQ(only<command::Screenshot>("screenshot out/home.png").file, "out/home.png");
    EXPECT_EQ(only<command::Dump>("dump -").file, "-");
    only<command::Background>("background");
    only<command::Foreground>("foreground");
}

TEST(ScriptCommand, ParsesSettingsOfEveryType) {
    EXPECT_TRUE(only<command::SetBool>("set isFirstUseHomePageTag bool true").value);
    EXPECT_EQ(only<command::SetInt>("set UserCoinHadCount int -20").value, -20);
    const auto text = only<command::SetString>("set posid3 string 12 and more  words");
    EXPECT_EQ(text.key, "posid3");
    EXPECT_EQ(text.value, "12 and more  words");
    EXPECT_EQ(only<command::SetString>("set posid3 string").value, "");
    const auto data = only<command::SetData>("set L1_GiftStartUseTime data 00ff7f80");
    EXPECT_EQ(data.bytes, (std::vector<std::uint8_t>{0x00, 0xff, 0x7f, 0x80}));
    EXPECT_EQ(only<command::Delete>("delete pl_foodShow").key, "pl_foodShow");
}

TEST(ScriptCommand, ExplainsLinesItCannotRun) {
    const char* bad[] = {
        "jump 1 2",
        "tap 1",
        "tap a b",
        "down 10 1 1",
        "down -1 1 1",
        "wait",
        "wait -1",
        "wait soon",
        "clock 60",
        "clock +1.5",
        "clock --5",  // a second sign once read as a minus of a minus
        "clock --9223372036854775808",
        "clock +-9223372036854775808",
        "clock +9223372036854775808",
        "set k bool yes",
        "set k int 1.5",
        "set k int 99999999999",
        "set k data abc",
        "set k data zz",
        "set k float 1",
        "set k",
        "screenshot",
        "background now",
        "key",
        "key f11",
        "key m now",
    };
    for (const char* line : bad) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.command.empty()) << line;
        EXPECT_NE(parsed.error, "") << line;
    }
}

// A script is UTF-8 text: a NUL fails its line, a comment too, as does any other byte a
// command cannot hold; text in other scripts than Latin passes.
TEST(ScriptCommand, RefusesBytesAScriptCannotHold) {
    using namespace std::string_literals;
    struct Case {
        std::string line;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"tap 240\0 160"s, "a NUL character at column 8, which a script cannot hold"},
        {"# a note\0tap 1 2"s, "a NUL character at column 9"},
        {"\0"s, "a NUL character at column 1"},
        {"set name string Mi\x01mi", "a control character at column 19"},
        {"set name string \x7f", "a control character at column 17"},
        {"set name string caf\xe9", "a byte that is not UTF-8 text at column 20"},
        {"set name string \xc0\xaf", "not UTF-8"},          // an overlong slash
        {"set name string \xed\xa0\x80", "not UTF-8"},      // a lone surrogate
        {"set name string \xf4\x90\x80\x80", "not UTF-8"},  // beyond U+10FFFF
        {"set name string \xe5\xa5", "not UTF-8"},          // cut short
        {"# caf\xe9 in a comment", ""},
        {"set name string 小猫 café 🐱", ""},
        {"tap 240 160\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedLine parsed = parseScriptLine(c.line);
        if (*c.reason) {
            EXPECT_TRUE(parsed.command.empty());
            EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
        } else {
            EXPECT_EQ(parsed.error, "");
        }
    }
}

// A number that a double holds but the game cannot use: a wait of years once wrapped round to
// no frames at all, and a far tap turned into an infinite coordinate.
TEST(ScriptCommand, RefusesWaitsAndPointsBeyondTheirBounds) {
    struct Case {
        const char* line;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"wait 864000", ""},
        {"wait 864000.5", "wait is limited to 864000 seconds"},
        {"wait 1e300", "wait is limited to 864000 seconds"},
        {"tap 1000000 -1000000", ""},
        {"tap 1e300 0", "within 1000000 design points"},
        {"tap 0 -1000000.5", "within 1000000 design points"},
        {"down 1 2e6 5", "within 1000000 design points"},
        {"move 1 5 -3e38", "within 1000000 design points"},
        {"up 1 1e400 5", "bad coordinates"},
        {"tap nan 5", "bad coordinates"},
        {"tap 5 inf", "bad coordinates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedLine parsed = parseScriptLine(c.line);
        EXPECT_EQ(parsed.command.size(), *c.reason ? 0u : 1u);
        if (*c.reason) {
            EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
        } else {
            EXPECT_EQ(parsed.error, "");
        }
    }
}

}  // namespace
}  // namespace host
