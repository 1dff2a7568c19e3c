/*
 * Checks the plist reader from raw text to typed values. Most tests hand text straight to
 * parsePropertyList and look keys up with valueFor, which gives a null value for an absent key;
 * one goes through loadPropertyList and a temporary folder instead. Bad input is expected to
 * shrink to something harmless to read: an empty dictionary, a null value or a default point, size
 * or rectangle. The last test covers the brace notation in which plists store coordinates.
 */
#include "engine/resource/FileUtils.h"
#include "engine/resource/PropertyList.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::valueFor;

// Besides one element of each type, the text holds an escaped ampersand, an empty string,
// characters outside ASCII, and a dictionary inside an array, since each of these can be lost
// separately.
constexpr const char* kEveryType = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>tabby &amp; co</string>
    <key>count</key><integer>42</integer>
    <key>ratio</key><real>0.25</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>empty</key><string></string>
    <key>list</key>
    <array><string>a</string><integer>2</integer><dict><key>deep</key><real>1.5</real></dict></array>
    <key>nested</key>
    <dict><key>inner</key><string>{1,2}</string></dict>
    <key>chinese</key><string>小猫</string>
</dict>
</plist>)";

TEST(PropertyListTest, ReadsEveryValueType) {
    const engine::ValueMap plist = engine::parsePropertyList(kEveryType, "every.plist");
    EXPECT_EQ(valueFor(plist, "name").type(), Value::Type::String);
    EXPECT_EQ(valueFor(plist, "name").asString(), "tabby & co");
    EXPECT_EQ(valueFor(plist, "count").type(), Value::Type::Integer);
    EXPECT_EQ(valueFor(plist, "count").asInt(), 42);
    EXPECT_EQ(valueFor(plist, "ratio").type(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(valueFor(plist, "ratio").asDouble(), 0.25);
    EXPECT_EQ(valueFor(plist, "yes").type(), Value::Type::Bool);
    EXPECT_TRUE(valueFor(plist, "yes").asBool());
    EXPECT_FALSE(valueFor(plist, "no").asBool());
    // An empty string element keeps its String type. That sets it apart from an absent key, which
    // reads as null at the end of this test.
    EXPECT_EQ(valueFor(plist, "empty").type(), Value::Type::String);
    EXPECT_EQ(valueFor(plist, "chinese").asString(), "小猫");

    // The reference points into plist, which therefore has to outlive it.
    const auto& list = valueFor(plist, "list").asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asString(), "a");
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_FLOAT_EQ(list[2]["deep"].asFloat(), 1.5f);
    EXPECT_EQ(valueFor(plist, "nested")["inner"].asString(), "{1,2}");
    EXPECT_TRUE(valueFor(plist, "absent").isNull());
}

TEST(PropertyListTest, MalformedTextReadsAsAnEmptyDictionary) {
    // The rows fail at different stages: some are not well-formed XML, some are well-formed but
    // have no dictionary as the root value, and the last has a proper dictionary under a root
    // other than plist. The truncated row already contains a complete key, yet nothing of it may
    // be kept.
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"not xml", "frames = {}"},
        {"truncated", "<plist><dict><key>a</key><string>b</str"},
        {"root array", "<plist><array><string>a</string></array></plist>"},
        {"root string", "<plist><string>a</string></plist>"},
        {"empty plist", "<plist></plist>"},
        {"other root", "<html><dict><key>a</key><string>b</string></dict></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(engine::parsePropertyList(c.text, c.label).empty());
    }
}

TEST(PropertyListTest, KeyWithoutValueReadsAsNull) {
    // The key lonely is followed directly by another key. It must not take the 3 that belongs to
    // next, which would shift the pairs after it as well.
    const auto plist = engine::parsePropertyList(
        "<plist><dict><key>lonely</key><key>next</key><integer>3</integer><key>last</key></dict>"
        "</plist>",
        "keys.plist");
    EXPECT_TRUE(valueFor(plist, "lonely").isNull());
    EXPECT_EQ(valueFor(plist, "next").asInt(), 3);
    EXPECT_TRUE(valueFor(plist, "last").isNull());
}

// The reader recurses: a file of a few hundred kilobytes of nested arrays once overflowed the
// stack. The levels past the limit read as null; the ones above them are kept.
TEST(PropertyListTest, NestingTooDeepReadsAsNullInsteadOfExhaustingTheStack) {
    constexpr int kLevels = 100000;
    std::string text = "<plist><dict><key>deep</key>";
    for (int i = 0; i < kLevels; ++i) text += "<array>";
    for (int i = 0; i < kLevels; ++i) text += "</array>";
    text += "<key>after</key><integer>7</integer></dict></plist>";

    const auto plist = engine::parsePropertyList(text, "deep.plist");
    // The key behind the deep value is still read, so giving up on the inner levels must not lose
    // the reader's place in the outer dictionary.
    EXPECT_EQ(valueFor(plist, "after").asInt(), 7);
    int levels = 0;
    const Value* value = &valueFor(plist, "deep");
    // Walks down through the first element of each array until something other than an array turns
    // up. The size check in the body runs before the step takes element 0, so an empty array ends
    // the test instead of being indexed.
    for (; value->type() == Value::Type::Array; value = &value->asArray()[0]) {
        ASSERT_EQ(value->asArray().size(), 1u);
        ++levels;
    }
    EXPECT_TRUE(value->isNull());
    // The bounds are loose so that the exact limit can move: anything from 11 to 999 levels
    // passes.
    EXPECT_GT(levels, 10);
    EXPECT_LT(levels, 1000);
}

TEST(PropertyListTest, LoadsFromTheAssetTree) {
    support::TemporaryFolder tree;
    tree.write("data/every.plist", kEveryType);
    tree.write("data/broken.plist", "<plist><dict>");
    const engine::FileUtils files(tree.path());

    const auto loaded = engine::loadPropertyList(files, "data/every.plist");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(valueFor(*loaded, "count").asInt(), 42);

    // A file that exists but can't be parsed gives an optional holding an empty dictionary; a file
    // that is missing gives no value. Callers can tell the two apart.
    const auto broken = engine::loadPropertyList(files, "data/broken.plist");
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->empty());

    EXPECT_FALSE(engine::loadPropertyList(files, "data/missing.plist").has_value());
}

TEST(PropertyListTest, ReadsCoordinateStrings) {
    EXPECT_EQ(engine::parsePoint("{3,-4.5}"), engine::Vec2(3, -4.5f));
    EXPECT_EQ(engine::parsePoint(" { 1 , 2 } "), engine::Vec2(1, 2));
    // One number is not enough for a point, and the result is the default point, not (7, 0).
    EXPECT_EQ(engine::parsePoint("{7}"), engine::Vec2());
    EXPECT_EQ(engine::parsePoint("nonsense"), engine::Vec2());
    EXPECT_EQ(engine::parseSize("{64,32}"), engine::Size(64, 32));
    EXPECT_EQ(engine::parseSize(""), engine::Size());
    EXPECT_EQ(engine::parseRect("{{2,4},{30,40}}"), engine::Rect(2, 4, 30, 40));
    EXPECT_EQ(engine::parseRect("{{0.5, 1.5}, {2, 3}}"), engine::Rect(0.5f, 1.5f, 2, 3));
    // An incomplete size discards the whole rectangle, including the readable origin {2,4}.
    EXPECT_EQ(engine::parseRect("{{2,4},{30}}"), engine::Rect());
}

}  // namespace
