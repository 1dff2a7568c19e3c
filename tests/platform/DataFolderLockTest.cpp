#include "platform/DataFolderLock.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Outcome = DataFolderLock::Outcome;

// Taken before and after a refused attempt; equal size and write time show that the attempt left
// the lock file alone.
struct FileState {
    std::uintmax_t size;
    fs::file_time_type written;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& file) {
    return {fs::file_size(file), fs::last_write_time(file)};
}

TEST(DataFolderLock, OneGameAtATimeAndTheRefusalNamesTheHolder) {
    support::TemporaryFolder dir;
    const fs::path data = dir.path() / "data";
    DataFolderLock::Result first = DataFolderLock::take(data);
    ASSERT_EQ(first.outcome, Outcome::Taken) << first.message;
    ASSERT_TRUE(first.lock);
    const FileState held = stateOf(data / DataFolderLock::kFileName);

    const DataFolderLock::Result second = DataFolderLock::take(data);
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_FALSE(second.lock);
    EXPECT_NE(second.message.find("already running on the data folder " + data.string()),
              std::string::npos)
        << second.message;
    EXPECT_NE(second.message.find("process " + std::to_string(getpid())), std::string::npos)
        << second.message;
    EXPECT_EQ(stateOf(data / DataFolderLock::kFileName), held) << "the refused one wrote nothing";

    first.lock.reset();
    EXPECT_EQ(DataFolderLock::take(data).outcome, Outcome::Taken);
}

// The lock goes with the process that held it, also when it is killed without a chance to
// clean up.
TEST(DataFolderLock, AKilledGameNeverBlocksTheNextOne) {
    support::TemporaryFolder dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const DataFolderLock::Result taken = DataFolderLock::take(dir.path());
        const char taken_byte = taken.outcome == Outcome::Taken ? 1 : 0;
        if (write(ready[1], &taken_byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 1);
    EXPECT_EQ(DataFolderLock::take(dir.path()).outcome, Outcome::HeldElsewhere);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(DataFolderLock::take(dir.path()).outcome, Outcome::Taken);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Something else where the lock file should be: the first game plays all the same, a second
// one is refused, and the stray entry (or what it leads to) is left as it was.
TEST(DataFolderLock, AStrayEntryInPlaceOfTheLockFileKeepsNeitherThePlayerOutNorASecondGame) {
    support::TemporaryFolder dir;
    std::ofstream(dir.path() / "elsewhere.txt") << "someone's file";
    const struct {
        const char* name;
        std::function<void(const fs::path& lockFile)> make;
    } cases[] = {
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
        {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
        {"a link out of the folder",
         [&dir](const fs::path& lock) { fs::create_symlink(dir.path() / "elsewhere.txt", lock); }},
        {"a dangling link",
         [&dir](const fs::path& lock) { fs::create_symlink(dir.path() / "nowhere.txt", lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir.path() / c.name;
        fs::create_directory(data);
        c.make(data / DataFolderLock::kFileName);
        const auto kind = fs::symlink_status(data / DataFolderLock::kFileName).type();

        const DataFolderLock::Result first = DataFolderLock::take(data);
        EXPECT_EQ(first.outcome, Outcome::Taken) << first.message;
        const DataFolderLock::Result second = DataFolderLock::take(data);
        EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
        EXPECT_NE(second.message.find("already running"), std::string::npos) << second.message;
        EXPECT_EQ(fs::symlink_status(data / DataFolderLock::kFileName).type(), kind);
    }
    EXPECT_EQ(bytesOf(dir.path() / "elsewhere.txt"), "someone's file");
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere.txt"));
}

// The lock is the folder's: taking its file away while the game plays changes nothing.
TEST(DataFolderLock, TheLockHoldsWhenItsFileIsRemovedOrRenamed) {
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "removed");
        support::TemporaryFolder dir;
        const DataFolderLock::Result first = DataFolderLock::take(dir.path());
        ASSERT_EQ(first.outcome, Outcome::Taken);
        const fs::path lock = dir.path() / DataFolderLock::kFileName;
        if (renamed) {
            fs::rename(lock, dir.path() / "moved.lock");
        } else {
            fs::remove(lock);
        }
        EXPECT_EQ(DataFolderLock::take(dir.path()).outcome, Outcome::HeldElsewhere);
    }
}

// The game's earlier versions lock only the file: one of them playing keeps this one out.
TEST(DataFolderLock, AGameOfAnEarlierVersionOnTheFolderIsRespected) {
    support::TemporaryFolder dir;
    const fs::path lock = dir.path() / DataFolderLock::kFileName;
    std::ofstream(lock) << "4242\n";
    const int earlier = open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(earlier, 0);
    ASSERT_EQ(flock(earlier, LOCK_EX | LOCK_NB), 0);
    const DataFolderLock::Result result = DataFolderLock::take(dir.path());
    EXPECT_EQ(result.outcome, Outcome::HeldElsewhere);
    EXPECT_NE(result.message.find("(process 4242)"), std::string::npos) << result.message;
    close(earlier);
    EXPECT_EQ(DataFolderLock::take(dir.path()).outcome, Outcome::Taken);
}

// A command that holds the folder only for a moment keeps games out and writes nothing: the
// last game's process id stays, and no lock file is made where there was none.
TEST(DataFolderLock, ASilentHolderWritesNothing) {
    support::TemporaryFolder dir;
    const fs::path named = dir.path() / "named";
    fs::create_directory(named);
    std::ofstream(named / DataFolderLock::kFileName) << "4242\n";
    const fs::path bare = dir.path() / "bare";
    for (const fs::path& data : {named, bare}) {
        SCOPED_TRACE(data.filename().string());
        const DataFolderLock::Result silent =
            DataFolderLock::take(data, DataFolderLock::Naming::Silent);
        ASSERT_EQ(silent.outcome, Outcome::Taken) << silent.message;
        EXPECT_EQ(DataFolderLock::take(data).outcome, Outcome::HeldElsewhere);
    }
    EXPECT_EQ(bytesOf(named / DataFolderLock::kFileName), "4242\n");
    EXPECT_FALSE(fs::exists(bare / DataFolderLock::kFileName));
}

// A folder that cannot be opened takes no lock, but the game is not kept from its player.
TEST(DataFolderLock, AFolderThatCannotBeOpenedLetsTheGameGoOn) {
    support::TemporaryFolder dir;
    std::ofstream(dir.path() / "blocked") << "a file where the data folder should be";
    const DataFolderLock::Result result = DataFolderLock::take(dir.path() / "blocked" / "data");
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_FALSE(result.lock);
    EXPECT_NE(result.message.find("cannot lock"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace platform
