/*
 * Fixes the rules of InfoDict, a set of text entries that are converted to numbers when read. A
 * missing key reads as empty text or zero, and only has tells it from a stored empty value. The
 * static leadingInt, leadingDouble and leadingFloat read as much of the start of a text as forms a
 * number, ignore the rest, and clamp values that are too large.
 */
#include "game/catalogue/InfoDict.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace pl {
namespace {

TEST(InfoDictTest, MissingKeyReadsAsEmptyTextAndZero) {
    const InfoDict dict{{"pid", "3"}};
    EXPECT_EQ(dict.stringValue("petURL"), "");
    EXPECT_EQ(dict.intValue("petURL"), 0);
    EXPECT_EQ(dict.floatValue("petURL"), 0.0f);
    EXPECT_FALSE(dict.has("petURL"));
    EXPECT_TRUE(dict.has("pid"));
}

TEST(InfoDictTest, TextOfATemporaryRecordOutlivesIt) {
    // The record is gone after this statement. The reference stays valid only if the call yields a
    // string by value, whose life the reference then extends.
    const std::string& url = InfoDict{{"petURL", "pet/cat0A.png"}}.stringValue("petURL");
    EXPECT_EQ(url, "pet/cat0A.png");
}

TEST(InfoDictTest, SetAddsAndReplaces) {
    InfoDict dict;
    EXPECT_TRUE(dict.empty());
    dict.set("petLevel", "1");
    dict.set("petLevel", "5");
    EXPECT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict.intValue("petLevel"), 5);
}

TEST(InfoDictTest, EqualityComparesAllEntries) {
    const InfoDict a{{"gid", "1"}, {"probility", "0.5"}};
    EXPECT_EQ(a, (InfoDict{{"probility", "0.5"}, {"gid", "1"}}));
    // Values are compared as text, so "0.5" and "0.50" differ although they read as the same
    // number.
    EXPECT_NE(a, (InfoDict{{"gid", "1"}, {"probility", "0.50"}}));
    EXPECT_NE(a, (InfoDict{{"gid", "1"}}));
    EXPECT_NE((InfoDict{{"x", ""}}), InfoDict{});
}

TEST(InfoDictTest, IterationVisitsEveryEntry) {
    const InfoDict dict{{"x", "84"}, {"y", "550"}};
    std::string seen;
    for (const auto& [key, value] : dict) {
        seen += key + "=" + value + ";";
    }
    EXPECT_EQ(seen, "x=84;y=550;");
}

struct IntCase {
    const char* text;
    int expected;
};

TEST(InfoDictTest, IntReadsLeadingDigits) {
    // Leading spaces and one sign are accepted, but the digits must follow the sign directly, so
    // "- 4" gives 0. A fraction is cut off, not rounded: "0.9" gives 0. One past the largest int,
    // 2147483648, clamps to INT_MAX instead of wrapping.
    const IntCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"007", 7},
        {"12abc", 12},
        {"  42", 42},
        {"-1", -1},
        {"+9", 9},
        {"0.9", 0},
        {"3.7", 3},
        {"- 4", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999999999999", INT_MIN},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InfoDict::leadingInt(c.text), c.expected);
    }
}

struct RealCase {
    std::string text;
    double expected;
};

TEST(InfoDictTest, RealsReadLeadingNumberWithFraction) {
    // Exponents are not read: "1e5" stops at the e and gives 1. The last case, with 400 zeros
    // after the point, is too small for a double and must come out as zero.
    const RealCase cases[] = {
        {"", 0.0},
        {"x0.5", 0.0},
        {".", 0.0},
        {"0.5", 0.5},
        {"0.1", 0.1},
        {".25", 0.25},
        {"3.", 3.0},
        {"-0.75", -0.75},
        {"1.5kg", 1.5},
        {"1e5", 1.0},
        {"0." + std::string(400, '0') + "1", 0.0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(InfoDict::leadingDouble(c.text), c.expected);
        EXPECT_FLOAT_EQ(InfoDict::leadingFloat(c.text), static_cast<float>(c.expected));
    }
}

TEST(InfoDictTest, HugeRealsClampToLargestValue) {
    // A number of 400 nines is beyond the range of a double, so each reader must stop at its own
    // type's limit rather than return infinity.
    const std::string huge(400, '9');
    EXPECT_EQ(InfoDict::leadingDouble(huge), DBL_MAX);
    EXPECT_EQ(InfoDict::leadingFloat(huge), FLT_MAX);
    EXPECT_EQ(InfoDict::leadingFloat("-" + huge + ".5"), -FLT_MAX);
    EXPECT_EQ(InfoDict::leadingInt(huge), INT_MAX);
}

}  // namespace
}  // namespace pl
