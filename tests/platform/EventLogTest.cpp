#include "platform/EventLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace platform {
namespace {

TEST(EventLog, WritesEveryKindInOrderAsAJsonArray) {
    EventLog log;
    log.recordAnalytics("catchSuccess", {{"hitCount", "25"}});
    log.recordEffect("music/tap0.mp3");
    log.recordMusicPlay("catch/catchBGmusic.mp3", true);
    log.recordMusicStop();
    log.recordShare();
    // Each kind writes just its own fields: stopping the music has neither file nor loop, and a
    // share has its kind alone.
    EXPECT_EQ(log.toJson(),
              R"([
{"kind":"analytics","name":"catchSuccess","attrs":{"hitCount":"25"}},
{"kind":"effect","file":"music/tap0.mp3"},
{"kind":"music","action":"play","file":"catch/catchBGmusic.mp3","loop":true},
{"kind":"music","action":"stop"},
{"kind":"share"}
]
)");
    EXPECT_EQ(log.count(EventLog::Kind::Effect), 1u);
}

TEST(EventLog, EmptyLogIsAnEmptyArray) {
    EXPECT_EQ(EventLog().toJson(), "[]\n");
}

TEST(EventLog, TextIsEscapedSoTheJsonStaysValid) {
    EventLog log;
    log.recordAnalytics("say \"hi\"\n", {{"a\\b", "猫\t"}});
    rapidjson::Document parsed;
    parsed.Parse(log.toJson().c_str());
    ASSERT_FALSE(parsed.HasParseError());
    ASSERT_TRUE(parsed.IsArray());
    EXPECT_STREQ(parsed[0]["name"].GetString(), "say \"hi\"\n");
    EXPECT_STREQ(parsed[0]["attrs"]["a\\b"].GetString(), "猫\t");
}

// Stored logs are compared byte for byte: control characters, a NUL inside the text included,
// become escapes; DEL, '/' and non-ASCII stay as they are.
TEST(EventLog, EscapesStayByteForByte) {
    using namespace std::string_literals;
    EventLog log;
    log.recordEffect("q\"\\/\n\t\x01\x1f\x7f猫é\0z"s);
    EXPECT_EQ(log.toJson(), R"([
{"kind":"effect","file":"q\"\\/\n\t\u0001\u001F)"
                            "\x7f"
                            R"(猫é\u0000z"}
]
)");
}

TEST(EventLog, DropsTheOldestEventsWhenFull) {
    // With room for two, recording c.mp3 pushes out a.mp3 and the other two keep their order.
    // Stderr is captured so that anything printed about it stays out of the test output.
    EventLog log(2);
    ::testing::internal::CaptureStderr();
    log.recordEffect("a.mp3");
    log.recordEffect("b.mp3");
    log.recordEffect("c.mp3");
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(log.events().size(), 2u);
    EXPECT_EQ(log.events()[0].file, "b.mp3");
    EXPECT_EQ(log.events()[1].file, "c.mp3");
}

}  // namespace
}  // namespace platform
