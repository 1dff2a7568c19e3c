#include "platform/SettingsJson.h"
#include "platform/TimeStamp.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace platform {
namespace {

TEST(SettingsJson, EveryTypeWithItsValueAndTimeStampsAlsoAsNumbers) {
    // 1,700,000,000 is 0x6553f100. Stored with the lowest byte first it is 00 f1 53 65, the hex
    // expected below, and the same four bytes must also appear as the number int32.
    const auto stamp = encodeTimeStamp(1'700'000'000);
    const std::vector<SettingEntry> entries = {
        {"GiftShow1", std::int32_t{2}},
        {"L1C5_IsHere", true},
        {"L1C5_StartTime", std::vector<std::uint8_t>(stamp.begin(), stamp.end())},
        {"odd", std::vector<std::uint8_t>{0xab, 0x01}},
        {"posid7", std::string("5 \"quoted\" 猫")},
    };
    const std::string json = settingsToJson(entries);
    rapidjson::Document parsed;
    parsed.Parse(json.c_str());
    // Stops here on bad JSON, since looking up members needs a parsed object.
    ASSERT_FALSE(parsed.HasParseError()) << json;
    EXPECT_STREQ(parsed["GiftShow1"]["type"].GetString(), "int");
    EXPECT_EQ(parsed["GiftShow1"]["value"].GetInt(), 2);
    EXPECT_STREQ(parsed["L1C5_IsHere"]["type"].GetString(), "bool");
    EXPECT_TRUE(parsed["L1C5_IsHere"]["value"].GetBool());
    EXPECT_STREQ(parsed["L1C5_StartTime"]["type"].GetString(), "data");
    EXPECT_STREQ(parsed["L1C5_StartTime"]["hex"].GetString(), "00f15365");
    EXPECT_EQ(parsed["L1C5_StartTime"]["int32"].GetInt(), 1'700'000'000);
    EXPECT_STREQ(parsed["odd"]["hex"].GetString(), "ab01");
    // Two bytes cannot be a four-byte time stamp, so such data is given as hex alone.
    EXPECT_FALSE(parsed["odd"].HasMember("int32"));
    EXPECT_STREQ(parsed["posid7"]["type"].GetString(), "string");
    EXPECT_STREQ(parsed["posid7"]["value"].GetString(), "5 \"quoted\" 猫");
}

// Tools compare the file byte for byte: control characters, a NUL inside the text included,
// become escapes in keys and values alike; DEL, '/' and non-ASCII stay as they are.
TEST(SettingsJson, EscapesStayByteForByte) {
    using namespace std::string_literals;
    const std::string odd = "q\"\\/\n\t\x01\x1f\x7f猫é\0z"s;
    const std::string escaped = R"(q\"\\/\n\t\u0001\u001F)"
                                "\x7f"
                                R"(猫é\u0000z)";
    EXPECT_EQ(settingsToJson({{odd, odd}}),
              "{\n    \"" + escaped +
                  "\": {\n        \"type\": \"string\",\n        \"value\": \"" + escaped +
                  "\"\n    }\n}\n");
}

TEST(SettingsJson, NoSettingsIsAnEmptyObject) {
    rapidjson::Document parsed;
    parsed.Parse(settingsToJson({}).c_str());
    ASSERT_TRUE(parsed.IsObject());
    EXPECT_EQ(parsed.MemberCount(), 0u);
}

}  // namespace
}  // namespace platform
