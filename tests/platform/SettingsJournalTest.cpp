#include "platform/ChildProcess.h"
#include "platform/SettingsBatch.h"
#include "platform/SettingsStore.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so a journal that was never made shows up as a
// wrong line count and not as an error here.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SettingsJournalTest : public ::testing::Test {
protected:
    fs::path journal() const { return dir_.path() / "journal.jsonl"; }

    support::TemporaryFolder dir_;
};

TEST_F(SettingsJournalTest, EachWriteIsAPendingLineThenItsOutcome) {
    struct Case {
        const char* name;
        std::function<bool(SettingsStore&)> write;
        std::string pending;
    };
    const std::vector<Case> cases = {
        {"bool", [](auto& s) { return s.setBool("isFirstUseHomePageTag", true); },
         R"({"at":"pending","key":"isFirstUseHomePageTag","type":"bool","value":true})"},
        {"int", [](auto& s) { return s.setInt("UserCoinHadCount", -25); },
         R"({"at":"pending","key":"UserCoinHadCount","type":"int","value":-25})"},
        {"string that needs escaping", [](auto& s) { return s.setString("note", "a \"b\"\n猫"); },
         R"({"at":"pending","key":"note","type":"string","value":"a \"b\"\n猫"})"},
        {"data",
         [](auto& s) {
             // The hex keeps the byte order with two lower-case digits a byte, so the leading zero
             // byte appears as 00: 00 9a 55 ff becomes 009a55ff.
             const std::uint8_t stamp[] = {0x00, 0x9a, 0x55, 0xff};
             return s.setData("L1C5_StartTime", stamp);
         },
         R"({"at":"pending","key":"L1C5_StartTime","type":"data","hex":"009a55ff"})"},
        {"delete", [](auto& s) { return s.remove("UserCoinHadCount"); },
         R"({"at":"pending","key":"UserCoinHadCount","deleted":true})"},
    };
    auto store = SettingsStore::open(dir_.path());
    ASSERT_TRUE(store->keepJournal(journal()));
    // All cases share one store and one journal, so case i finds 2 * i earlier lines. For the
    // third case, i is 2: the file must hold six lines, with its own at 4 and 5.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(cases[i].write(*store));
        const auto lines = linesOf(journal());
        ASSERT_EQ(lines.size(), 2 * (i + 1));
        EXPECT_EQ(lines[2 * i], cases[i].pending);
        EXPECT_EQ(lines[2 * i + 1], R"({"at":"done"})");
    }
}

// A batch is one write: its changes, each key once with its last change, then one outcome. A
// value the key already holds has nothing to save.
TEST_F(SettingsJournalTest, ABatchIsPendingLinesWithOneOutcome) {
    auto store = SettingsStore::open(dir_.path());
    // Written before the journal is kept, so it leaves no line there. It gives the key the value
    // that is repeated below.
    store->setInt("UserCoinHadCount", 100);
    ASSERT_TRUE(store->keepJournal(journal()));
    {
        // The changes are written when this object goes out of scope, so the journal is read after
        // the block. The expected lines are in key order: pl_story_cook precedes pl_story_index
        // although it was removed last.
        const SettingsBatch batch(*store);
        store->setInt("pl_story_index", 1);
        store->setInt("pl_story_index", 2);
        store->remove("pl_story_cook");
        store->setInt("UserCoinHadCount", 100);
    }
    store->setInt("UserCoinHadCount", 100);
    { const SettingsBatch unchanged(*store); }
    EXPECT_EQ(
        linesOf(journal()),
        (std::vector<std::string>{
            R"({"at":"pending","together":true,"key":"pl_story_cook","deleted":true})",
            R"({"at":"pending","together":true,"key":"pl_story_index","type":"int","value":2})",
            R"({"at":"done"})"}));
}

TEST_F(SettingsJournalTest, AppendsToWhatAnEarlierRunWrote) {
    // The second value has to differ from the first, since repeating a value adds no lines. Two
    // runs of two lines make four; a journal emptied on opening would hold two.
    for (const int coins : {1, 2}) {
        auto store = SettingsStore::open(dir_.path());
        ASSERT_TRUE(store->keepJournal(journal()));
        store->setInt("UserCoinHadCount", coins);
    }
    EXPECT_EQ(linesOf(journal()).size(), 4u);
}

TEST_F(SettingsJournalTest, AFailedWriteIsRecordedAsFailed) {
    SettingsStore::open(dir_.path())->setInt("UserCoinHadCount", 500);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod((dir_.path() / SettingsStore::kFileName).c_str(), 0444), 0);
    support::TemporaryFolder journalDir;
    const fs::path dataDir = dir_.path();
    const fs::path journalPath = journalDir.path() / "journal.jsonl";
    ASSERT_EQ(chmod(journalDir.path().c_str(), 0777), 0);
    // Root writes anywhere, so the child gives it up.
    const int status = testing::runInChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        auto store = SettingsStore::open(dataDir);
        if (!store->keepJournal(journalPath)) return 11;
        return store->setInt("UserCoinHadCount", 600) ? 12 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto lines = linesOf(journalPath);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"at":"failed"})");
}

TEST_F(SettingsJournalTest, AJournalThatCannotBeOpenedIsRefused) {
    auto store = SettingsStore::open(dir_.path());
    ::testing::internal::CaptureStderr();
    // The folder "missing" does not exist, so no file can be made in it. The refusal concerns the
    // journal alone: the write below must still succeed.
    EXPECT_FALSE(store->keepJournal(dir_.path() / "missing" / "journal.jsonl"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("journal"), std::string::npos);
    EXPECT_TRUE(store->setInt("UserCoinHadCount", 1));
}

// A FIFO given as the journal would hang the store at its first write: it is refused at once.
TEST_F(SettingsJournalTest, AFifoIsRefusedWithoutBlocking) {
    ASSERT_EQ(mkfifo(journal().c_str(), 0644), 0);
    const fs::path file = journal();
    const fs::path data = dir_.path();
    const int status = testing::runInChild([&file, &data] {
        // Opening a FIFO for writing waits for a reader, and none comes. The alarm then ends the
        // child by a signal, so WIFEXITED is false and the test fails instead of hanging.
        alarm(5);
        auto store = SettingsStore::open(data);
        if (store->keepJournal(file)) return 1;
        return store->setInt("UserCoinHadCount", 5) ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "opening the journal blocked";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
