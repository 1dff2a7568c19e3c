#include "platform/DataFolderLock.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Outcome = DataFolderLock::Outcome;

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

// Something else where the lock file should be: no lock, but the game is not kept from its
// player either.
TEST(DataFolderLock, WhatTakesNoLockLetsTheGameGoOn) {
    support::TemporaryFolder dir;
    fs::create_directory(dir.path() / DataFolderLock::kFileName);
    const DataFolderLock::Result result = DataFolderLock::take(dir.path());
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_FALSE(result.lock);
    EXPECT_NE(result.message.find("cannot lock"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace platform
