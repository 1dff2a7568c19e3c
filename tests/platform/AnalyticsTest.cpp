#include "platform/Analytics.h"
#include "platform/ChildProcess.h"
#include "platform/EventLog.h"
#include "platform/WallClock.h"
#include "support/FileContents.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Reports one event through analytics on the folder, recorded in events, and gives back what
// it logged meanwhile.
std::string logOfOneEvent(const std::filesystem::path& dir, const char* name, EventLog& events) {
    const WallClock clock;
    Analytics analytics(dir, clock, events);
    ::testing::internal::CaptureStderr();
    analytics.event(name);
    return ::testing::internal::GetCapturedStderr();
}

TEST(Analytics, AppendsOneEscapedJsonLinePerEventAndRecordsIt) {
    support::TemporaryFolder dir;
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
    support::TemporaryFolder dir;
    std::filesystem::create_directory(dir.path() / Analytics::kFileName);
    EventLog events;
    const std::string log = logOfOneEvent(dir.path(), "GiftButtonClick", events);
    EXPECT_NE(log.find("analytics->cannot write GiftButtonClick"), std::string::npos) << log;
    EXPECT_EQ(events.count(EventLog::Kind::Analytics), 1u);
}

// Something other than a regular file where analytics.jsonl should be: the event is dropped
// with a log line, and the game never waits on it. Each case runs in a child with an alarm, so
// that a game that blocks fails the test instead of hanging it.
TEST(Analytics, AnythingButARegularFileDropsTheEventWithoutBlocking) {
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path& file, const std::filesystem::path& dir);
    } cases[] = {
        {"a fifo nobody reads", [](const auto& file, const auto&) { mkfifo(file.c_str(), 0644); }},
        {"a link to a fifo",
         [](const auto& file, const auto& dir) {
             mkfifo((dir / "pipe").c_str(), 0644);
             std::filesystem::create_symlink(dir / "pipe", file);
         }},
        {"a folder",
         [](const auto& file, const auto&) { std::filesystem::create_directory(file); }},
        {"a device",
         [](const auto& file, const auto&) { std::filesystem::create_symlink("/dev/null", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TemporaryFolder dir;
        const std::filesystem::path file = dir.path() / Analytics::kFileName;
        c.make(file, dir.path());
        const int status = testing::runInChild([&dir] {
            alarm(5);
            EventLog events;
            const std::string log = logOfOneEvent(dir.path(), "CatShowItemClick", events);
            if (log.find("the event is dropped") == std::string::npos) return 2;
            return events.count(EventLog::Kind::Analytics) == 1 ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "the event blocked the game";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(Analytics, AFifoWithAReaderIsNotWrittenEither) {
    support::TemporaryFolder dir;
    const std::filesystem::path file = dir.path() / Analytics::kFileName;
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    const int reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EventLog events;
    const std::string log = logOfOneEvent(dir.path(), "BookButtonClick", events);
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reaches the reader";
    close(reader);
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_NE(log.find("dropped"), std::string::npos) << log;
}

}  // namespace
}  // namespace platform
