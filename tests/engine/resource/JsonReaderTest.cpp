#include "engine/resource/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::parseJson;
using engine::Value;

TEST(JsonReaderTest, ReadsEveryValueType) {
    const Value value = parseJson(R"({"name": "tabby \u0026 co", "count": 42, "ratio": 0.25,
        "big": 18446744073709551615, "yes": true, "no": false, "nothing": null,
        "list": ["a", 2, {"deep": 1.5}], "chinese": "小猫", "nul": "1\u00002"})",
                                  "every type");
    ASSERT_EQ(value.type(), Value::Type::Map);
    EXPECT_EQ(value["name"].asString(), "tabby & co");
    EXPECT_EQ(value["count"].type(), Value::Type::Integer);
    EXPECT_EQ(value["count"].asInt(), 42);
    EXPECT_EQ(value["ratio"].type(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(value["ratio"].asDouble(), 0.25);
    EXPECT_EQ(value["big"].type(), Value::Type::Real);
    EXPECT_EQ(value["yes"].type(), Value::Type::Bool);
    EXPECT_TRUE(value["yes"].asBool());
    EXPECT_FALSE(value["no"].asBool());
    EXPECT_TRUE(value["nothing"].isNull());
    EXPECT_TRUE(value.asMap().contains("nothing"));
    const auto& list = value["list"].asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asString(), "a");
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_DOUBLE_EQ(list[2]["deep"].asDouble(), 1.5);
    EXPECT_EQ(value["chinese"].asString(), "小猫");
    EXPECT_EQ(value["nul"].asString(), std::string("1\0"
                                                   "2",
                                                   3));
}

TEST(JsonReaderTest, TextThatDoesNotParseReadsAsNullWithALogLine) {
    const std::string cases[] = {
        "", "{", R"({"a": })", "[1, 2", "nonsense", R"({"a": 1} x)", std::string(100000, '[')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(parseJson(text, "broken.json").isNull());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("broken.json does not parse"), std::string::npos) << log;
    }
}

TEST(JsonReaderTest, ContainersNestedTooDeepReadAsNull) {
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    ::testing::internal::CaptureStderr();
    const Value value = parseJson(R"({"story": )" + nested + R"(, "kept": "yes"})", "deep.json");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(value["kept"].asString(), "yes");
    Value inner = value["story"];
    int depth = 1;
    while (inner.type() == Value::Type::Array) {
        ASSERT_EQ(inner.asArray().size(), 1u);
        inner = inner.asArray()[0];
        ++depth;
    }
    EXPECT_TRUE(inner.isNull());
    EXPECT_EQ(depth, 128);
    EXPECT_NE(log.find("deep.json nests more than 128 levels"), std::string::npos) << log;
}

TEST(JsonReaderTest, TheFirstOfARepeatedKeyCounts) {
    EXPECT_EQ(parseJson(R"({"pid": "1", "pid": "2"})", "twice")["pid"].asString(), "1");
}

}  // namespace
