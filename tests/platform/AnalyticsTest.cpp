#include "platform/Analytics.h"
#include "platform/EventLog.h"
#include "platform/ScratchDir.h"
#include "platform/WallClock.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace platform {
namespace {

TEST(Analytics, AppendsOneEscapedJsonLinePerEventAndRecordsIt) {
    testing::ScratchDir dir;
    const WallClock clock = WallClock::simulated(1'700'000'000);
    EventLog events;
    Analytics analytics(dir.path(), clock, events);

    analytics.event("BellButtonClick");
    analytics.event("catchSuccess", {{"hitCount", "25"}});
    analytics.event("odd \"name\"\\\n", {{"b", "猫\x01"}, {"a", "</script>"}});

    EXPECT_EQ(support::readFileContents(dir.path() / Analytics::kFileName),
              R"({"time":1700000000,"name":"BellButtonClick","attrs":{}}
{"time":1700000000,"name":"catchSuccess","attrs":{"hitCount":"25"}}
{"time":1700000000,"name":"odd \"name\"\\\n","attrs":{"a":"</script>","b":"猫\u0001"}}
)");
    ASSERT_EQ(events.events().size(), 3u);
    EXPECT_EQ(events.events()[1].name, "catchSuccess");
    EXPECT_EQ(events.events()[1].attrs.at("hitCount"), "25");
}

TEST(Analytics, AnUnwritableFileIsLoggedAndTheEventStillRecorded) {
    testing::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / Analytics::kFileName);
    const WallClock clock;
    EventLog events;
    Analytics analytics(dir.path(), clock, events);
    ::testing::internal::CaptureStderr();
    analytics.event("GiftButtonClick");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("analytics->cannot write GiftButtonClick"), std::string::npos) << log;
    EXPECT_EQ(events.count(EventLog::Kind::Analytics), 1u);
}

}  // namespace
}  // namespace platform
