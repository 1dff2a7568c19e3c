/*
 * Checks the lenient reading of engine::Value: a reader asked for the wrong type gives a zero,
 * false or empty result where no conversion exists. A table runs one value through four readers
 * per row, and a second test covers containers.
 */
#include "engine/resource/Value.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;

struct ConversionCase {
    const char* label;
    Value value;
    std::string asString;
    int asInt;
    float asFloat;
    bool asBool;
};

TEST(ValueTest, ReadersConvertLenientlyAndGiveZeroOnMismatch) {
    // Conversion to int cuts towards zero: 3.75 gives 3 and -2.5 gives -2. The string true counts
    // as true for asBool but is 0 as a number, while a real bool gives 1.
    const ConversionCase cases[] = {
        {"string number", Value("12"), "12", 12, 12.0f, true},
        {"string real", Value("3.75"), "3.75", 3, 3.75f, true},
        {"string word", Value("cat"), "cat", 0, 0.0f, false},
        {"string true", Value("true"), "true", 0, 0.0f, true},
        {"string zero", Value("0"), "0", 0, 0.0f, false},
        {"integer", Value(-7), "-7", -7, -7.0f, true},
        {"real", Value(2.5), "2.5", 2, 2.5f, true},
        {"negative real", Value(-2.5), "-2.5", -2, -2.5f, true},
        {"bool true", Value(true), "true", 1, 1.0f, true},
        {"bool false", Value(false), "false", 0, 0.0f, false},
        {"null", Value(), "", 0, 0.0f, false},
        {"array", Value(engine::ValueVector{Value(1)}), "", 0, 0.0f, false},
        {"map", Value(engine::ValueMap{{"a", Value(1)}}), "", 0, 0.0f, false},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asString(), c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
    }
}

TEST(ValueTest, ContainersReadAsEmptyWhenTheValueIsSomethingElse) {
    const Value number(5);
    EXPECT_TRUE(number.asArray().empty());
    EXPECT_TRUE(number.asMap().empty());
    // Indexing something that is not a map gives null, so nested lookups can be chained without
    // checking each level.
    EXPECT_TRUE(number["key"].isNull());

    const Value map(engine::ValueMap{{"inner", Value(engine::ValueVector{Value("x"), Value(2)})}});
    ASSERT_EQ(map["inner"].asArray().size(), 2u);
    EXPECT_EQ(map["inner"].asArray()[1].asInt(), 2);
    EXPECT_TRUE(map["absent"].isNull());
}

}  // namespace
