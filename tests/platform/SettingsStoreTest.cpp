#include "platform/ChildProcess.h"
#include "platform/SaveStatus.h"
#include "platform/SettingsBatch.h"
#include "platform/SettingsStore.h"
#include "platform/SmallFilesystem.h"
#include "support/FileContents.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using support::filesStartingWith;
using Bytes = std::vector<std::uint8_t>;

// A connection of another program to a settings file: it changes the file behind the store, or
// is kept open while the test copies the -wal it leaves, as a run that is killed leaves it.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing the last connection to a database in WAL mode normally copies the -wal into the file
    // and deletes it. A test that wants the -wal must therefore copy it while this object is
    // alive.
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    // A failed ASSERT leaves only this function: the calling test is marked as failed but goes on
    // with its next line.
    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    // May be called while another store is open on the same folder. The new store starts from the
    // file, so it shows what has really been written, whatever the first one holds in memory.
    std::unique_ptr<SettingsStore> openStore() { return SettingsStore::open(dir_.path()); }
    fs::path file() const { return dir_.path() / SettingsStore::kFileName; }

    support::TemporaryFolder dir_;
};

TEST_F(SettingsStoreTest, UnwrittenKeysReadAsDefaults) {
    auto store = openStore();
    EXPECT_FALSE(store->getBool("isFirstUseHomePageTag"));
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 0);
    EXPECT_EQ(store->getString("posid7"), "");
    // Data is returned as an optional, so a missing key can be told from empty data. The other
    // getters give the same answer for a missing key as for a stored default.
    EXPECT_FALSE(store->getData("L1C5_StartTime").has_value());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->isWritable());
    EXPECT_EQ(store->path(), file());
}

TEST_F(SettingsStoreTest, ValuesReadBackExactly) {
    auto store = openStore();
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> write;
        std::function<void(const SettingsStore&)> check;
    };
    const Bytes binary{0x00, 0xff, 0x00, 0x7f, 0x80};
    // The length is given because the text holds a nul: without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    // Writing and checking are separate so that the same checks can run twice, first on the store
    // that wrote the values and then on one that read them from the file. Every case uses its own
    // key, so none replaces another's value.
    const std::vector<Case> cases = {
        {"bool true", [](auto& s) { s.setBool("b", true); },
         [](const auto& s) { EXPECT_TRUE(s.getBool("b")); }},
        {"int max", [](auto& s) { s.setInt("i1", INT32_MAX); },
         [](const auto& s) { EXPECT_EQ(s.getInt("i1"), INT32_MAX); }},
        {"int min", [](auto& s) { s.setInt("i2", INT32_MIN); },
         [](const auto& s) { EXPECT_EQ(s.getInt("i2"), INT32_MIN); }},
        {"chinese text", [](auto& s) { s.setString("s1", "猫咪 cat"); },
         [](const auto& s) { EXPECT_EQ(s.getString("s1"), "猫咪 cat"); }},
        {"text with a nul", [&](auto& s) { s.setString("s2", withNul); },
         [&](const auto& s) { EXPECT_EQ(s.getString("s2"), withNul); }},
        {"empty text is stored", [](auto& s) { s.setString("s3", ""); },
         [](const auto& s) {
             // getString returns an empty text for a missing key too, so only the list of entries
             // can show that the empty text was stored.
             const auto entries = s.entries();
             EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const SettingEntry& e) {
                 return e.key == "s3" && e.type() == SettingType::String;
             }));
         }},
        {"binary data", [&](auto& s) { s.setData("d1", binary); },
         [&](const auto& s) { EXPECT_EQ(s.getData("d1"), binary); }},
        {"empty data is present", [](auto& s) { s.setData("d2", Bytes{}); },
         [](const auto& s) { EXPECT_EQ(s.getData("d2"), Bytes{}); }},
        {"a key that looks like SQL is only a key",
         [](auto& s) { s.setInt("x'); DROP TABLE settings; --", 5); },
         [](const auto& s) { EXPECT_EQ(s.getInt("x'); DROP TABLE settings; --"), 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write(*store);
        c.check(*store);
    }
    // Destroys the first store before the second is opened. In a single assignment, openStore()
    // would run while the old store was still open.
    store.reset();
    store = openStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after reopening: ") + c.key);
        c.check(*store);
    }
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = openStore();
    // The four values are look-alikes: the bytes 7, 0, 0, 0 are the int 7 with its lowest byte
    // first, and "7" is the same number as text. A store that converted between types would return
    // 7 where the default is expected.
    const std::vector<std::pair<SettingType, std::function<void()>>> writers = {
        {SettingType::Bool, [&] { store->setBool("k", true); }},
        {SettingType::Int, [&] { store->setInt("k", 7); }},
        {SettingType::String, [&] { store->setString("k", "7"); }},
        {SettingType::Data,
         [&] {
             store->setData("k", Bytes{7, 0, 0, 0});
         }},
    };
    for (const auto& [type, write] : writers) {
        SCOPED_TRACE(settingTypeName(type));
        write();
        EXPECT_EQ(store->getBool("k"), type == SettingType::Bool);
        EXPECT_EQ(store->getInt("k"), type == SettingType::Int ? 7 : 0);
        EXPECT_EQ(store->getString("k"), type == SettingType::String ? "7" : "");
        EXPECT_EQ(store->getData("k").has_value(), type == SettingType::Data);
        // One row per key: the last write replaced the earlier one, whatever its type.
        ASSERT_EQ(store->entries().size(), 1u);
        EXPECT_EQ(store->entries()[0].type(), type);
    }
}

TEST_F(SettingsStoreTest, RemoveRestoresTheDefault) {
    auto store = openStore();
    store->setInt("pl_foodShow", 3);
    store->setInt("GiftShow1", 2);
    EXPECT_TRUE(store->remove("pl_foodShow"));
    EXPECT_EQ(store->getInt("pl_foodShow"), 0);
    EXPECT_EQ(store->getInt("GiftShow1"), 2);
    // Removing a key that has no row counts as success, since the key is absent afterwards, as
    // asked.
    EXPECT_TRUE(store->remove("never written"));
    store.reset();
    EXPECT_EQ(openStore()->getInt("pl_foodShow"), 0);
}

TEST_F(SettingsStoreTest, EntriesListEveryKeyWithItsTypeInKeyOrder) {
    auto store = openStore();
    // Written in another order than the one expected back. Keys compare by character code, so
    // capitals come before small letters: G, then L, then p, and IsHere before StartTime.
    store->setString("posid7", "5");
    store->setBool("L1C5_IsHere", true);
    store->setData("L1C5_StartTime", Bytes{1, 2, 3, 4});
    store->setInt("GiftShow1", 2);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "GiftShow1");
    EXPECT_EQ(std::get<std::int32_t>(entries[0].value), 2);
    EXPECT_EQ(entries[1].key, "L1C5_IsHere");
    EXPECT_EQ(std::get<bool>(entries[1].value), true);
    EXPECT_EQ(entries[2].key, "L1C5_StartTime");
    EXPECT_EQ(std::get<Bytes>(entries[2].value), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(entries[3].key, "posid7");
    EXPECT_EQ(std::get<std::string>(entries[3].value), "5");
}

// Another program, or a damaged row, can store a number the game's 32-bit ints cannot hold: it
// reads as the nearest one they can, never wrapped round to the other sign.
TEST_F(SettingsStoreTest, StoredIntegersBeyondThirtyTwoBitsReadClamped) {
    struct Case {
        const char* key;
        std::int64_t stored;
        std::int32_t read;
    };
    // A plain cast to 32 bits would turn 2147483648 into -2147483648 and the 64-bit top into -1.
    // The last case lies just inside the range and must come through unchanged.
    const Case cases[] = {
        {"just past the top", 2147483648LL, INT32_MAX},
        {"the 64-bit top", INT64_MAX, INT32_MAX},
        {"just past the bottom", -2147483649LL, INT32_MIN},
        {"the 64-bit bottom", INT64_MIN, INT32_MIN},
        {"the 32-bit top itself", INT32_MAX, INT32_MAX},
    };
    // The temporary store makes the file with its settings table and is closed at once, so the
    // inserts below have a table to go into.
    openStore()->setBool("created", true);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
        sqlite3_stmt* insert = nullptr;
        // Writes the rows past the store, whose setInt takes 32 bits and could not produce these
        // values. The key is bound without a copy, which is allowed because the texts in cases
        // outlive the statement.
        sqlite3_prepare_v2(db, "INSERT INTO settings VALUES (?1, 'int', ?2)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, c.key, -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, c.stored);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    // The messages about clamped values are expected while the store opens, so stderr is captured
    // around this call and not around the reads below.
    auto store = openStore();
    const std::string log = ::testing::internal::GetCapturedStderr();
    const auto entries = store->entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key), c.read);
        // Both sides are booleans: a message must exist exactly when the value was changed. For
        // the 32-bit top, stored and read are equal, so a message about it would fail the test.
        EXPECT_EQ(log.find(std::string(c.key) + " holds") != std::string::npos, c.stored != c.read)
            << log;
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&c](const SettingEntry& e) { return e.key == c.key; });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(std::get<std::int32_t>(entry->value), c.read);
    }
}

TEST_F(SettingsStoreTest, ABatchLandsAllOrNone) {
    auto store = openStore();
    store->setInt("UserCoinHadCount", 100);
    store->setInt("pl_story_cook", 7);
    {
        const SettingsBatch batch(*store);
        store->setInt("UserCoinHadCount", 700);
        store->setInt("pl_story_index", 1);
        store->remove("pl_story_cook");
        // A second store reads the file while the batch is still open and must find the old 100,
        // although the first store has already been given 700.
        EXPECT_EQ(openStore()->getInt("UserCoinHadCount"), 100) << "nothing is written yet";
    }
    EXPECT_EQ(openStore()->getInt("UserCoinHadCount"), 700);
    EXPECT_EQ(openStore()->getInt("pl_story_index"), 1);
    // UserCoinHadCount and pl_story_index are the two that remain.
    EXPECT_EQ(openStore()->entries().size(), 2u) << "pl_story_cook is gone";

    // The file refuses one of the rows: the changes before it in the same write are undone.
    RawConnection other(file());
    // The trigger becomes part of the database file, so it also fires for the store's own
    // connection, although another connection created it.
    other.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused' BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    ::testing::internal::CaptureStderr();
    {
        const SettingsBatch batch(*store);
        store->setInt("UserCoinHadCount", 1400);
        store->setBool("refused", true);
        store->remove("pl_story_index");
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    // Of the three changes only one is refused, yet the coins stay at 700 and pl_story_index keeps
    // its row, because all three share one transaction.
    EXPECT_EQ(openStore()->getInt("UserCoinHadCount"), 700) << "none of them reached the file";
    EXPECT_EQ(openStore()->getInt("pl_story_index"), 1);
    // What the game wrote is read back for the rest of the run, as for any write the disk
    // did not take.
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 1400);
    EXPECT_EQ(store->getInt("pl_story_index"), 0);
    // Stays false for as long as memory is ahead of the file, not just for the one call that
    // failed.
    EXPECT_FALSE(store->writesKept());

    // A later write goes with the ones that wait, never alone before them.
    EXPECT_FALSE(store->setInt("UserCoinHadCount", 800));
    EXPECT_EQ(openStore()->getInt("UserCoinHadCount"), 700);
    other.exec("DROP TRIGGER refuse");
    // One write of an unrelated key carries everything that waited. The coins arrive as 800, the
    // later value having replaced the waiting 1400, and the removal of pl_story_index arrives as
    // well.
    EXPECT_TRUE(store->setInt("GiftHadNumber2", 1));
    EXPECT_TRUE(store->writesKept());
    const auto saved = openStore();
    EXPECT_EQ(saved->getInt("UserCoinHadCount"), 800);
    EXPECT_TRUE(saved->getBool("refused"));
    EXPECT_EQ(saved->getInt("pl_story_index"), 0);
    EXPECT_EQ(saved->getInt("GiftHadNumber2"), 1);
}

// A pass reads what it wrote a moment before (a place taken, a sum added to), before its batch
// is written. A batch begun inside another joins it.
TEST_F(SettingsStoreTest, ReadsInsideABatchSeeItsChanges) {
    auto store = openStore();
    store->setInt("UserCoinHadCount", 100);
    store->setString("posid3", "5");
    {
        const SettingsBatch pass(*store);
        // Reads 100, adds 50 and must read back 150 below, while the file still holds 100.
        store->setInt("UserCoinHadCount", store->getInt("UserCoinHadCount") + 50);
        store->remove("posid3");
        store->setBool("L1C5_IsHere", true);
        // The same key is set as an int and then as a string. The string replaces the int
        // completely, so getInt gives 0 and not 5.
        store->setInt("posid4", 5);
        store->setString("posid4", "5");
        {
            // Ending this inner batch writes nothing: the changes are saved when the outermost
            // batch ends. Writing here would save half of a pass.
            const SettingsBatch inner(*store);
            store->setInt("GiftShow1", 2);
        }
        EXPECT_EQ(openStore()->getInt("GiftShow1"), 0) << "the inner batch waits for the outer";
        EXPECT_EQ(store->getInt("UserCoinHadCount"), 150);
        EXPECT_EQ(store->getString("posid3"), "");
        EXPECT_EQ(store->getInt("posid4"), 0) << "the last write of a key decides its type";
        EXPECT_EQ(store->getString("posid4"), "5");
        std::vector<std::string> keys;
        for (const SettingEntry& entry : store->entries()) keys.push_back(entry.key);
        // The list merges the file's rows with the waiting changes: posid3 is already gone, posid4
        // appears once, and the new keys stand in their sorted places.
        EXPECT_EQ(keys, (std::vector<std::string>{"GiftShow1", "L1C5_IsHere", "UserCoinHadCount",
                                                  "posid4"}));
    }
    const auto saved = openStore();
    EXPECT_EQ(saved->getInt("UserCoinHadCount"), 150);
    EXPECT_EQ(saved->getString("posid3"), "");
    EXPECT_EQ(saved->getString("posid4"), "5");
    EXPECT_EQ(saved->getInt("GiftShow1"), 2);
}

// Reads come from memory: after every kind of write, alone or in a batch, the store reads what
// a store opened afresh on its file reads.
TEST_F(SettingsStoreTest, MemoryStaysInStepWithTheFile) {
    auto store = openStore();
    const Bytes stamp{0x00, 0x9a, 0x55, 0x69};
    // The steps run in this order on one store, and some need what an earlier one left: the second
    // repeats the values of the first, and the third turns the int -3 under "i" into the text
    // "-3".
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"values of each type",
         [&] {
             store->setBool("b", true);
             store->setInt("i", -3);
             store->setString("s", "猫");
             store->setData("d", stamp);
         }},
        {"the same values again",
         [&] {
             store->setBool("b", true);
             store->setInt("i", -3);
             store->setData("d", stamp);
         }},
        {"another type under a key", [&] { store->setString("i", "-3"); }},
        {"a removal, and one of a key never written",
         [&] {
             store->remove("b");
             store->remove("never written");
         }},
        {"a key set and removed in one batch",
         [&] {
             // "brief" must leave no trace. "b" was removed by the step before and returns as
             // false, which is not the same as being absent: the list of entries must show it.
             const SettingsBatch batch(*store);
             store->setInt("brief", 1);
             store->remove("brief");
             store->setBool("b", false);
         }},
        {"a key removed and set again in one batch",
         [&] {
             const SettingsBatch batch(*store);
             // The later change of a key wins within a batch, so the removal is dropped and "s"
             // ends as "cat".
             store->remove("s");
             store->setString("s", "cat");
         }},
        {"an empty batch", [&] { const SettingsBatch batch(*store); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        // Opened anew after each step, so a difference is reported under the step that caused it.
        const auto fresh = openStore();
        const auto inMemory = store->entries();
        const auto onDisk = fresh->entries();
        // Both lists are in key order, so they can be compared by position. The sizes must match
        // first, or the loop could read past the end of the shorter list.
        ASSERT_EQ(inMemory.size(), onDisk.size());
        for (std::size_t i = 0; i < inMemory.size(); ++i) {
            EXPECT_EQ(inMemory[i].key, onDisk[i].key);
            EXPECT_EQ(inMemory[i].value, onDisk[i].value) << inMemory[i].key;
        }
    }
}

// The -wal is copied back into the file often enough to stay small, so that commits write over
// its first pages in place instead of growing it.
TEST_F(SettingsStoreTest, TheWalStaysSmall) {
    auto store = openStore();
    const fs::path wal = dir_.path() / "settings.db-wal";
    std::uintmax_t largest = 0;
    for (std::int32_t i = 0; i < 300; ++i) {
        ASSERT_TRUE(store->setInt("UserCoinHadCount", i));
        // The size is taken after each commit, because the -wal shrinks or is reused and its final
        // size would hide a peak. file_size throws when there is no file, so the -wal must also
        // exist after every write.
        largest = std::max(largest, fs::file_size(wal));
    }
    // A -wal is a 32-byte header followed by frames, each a 24-byte header and one page of 4096
    // bytes. The limit of 40 frames is 32 + 40 * 4120 = 164,832 bytes; 300 commits that only ever
    // appended would need at least 1,236,032.
    const std::uintmax_t frame = 24 + 4096;
    EXPECT_LE(largest, 32 + 40 * frame) << "about 32 frames at most";
    EXPECT_EQ(openStore()->getInt("UserCoinHadCount"), 299);
}

// Every write the store acknowledged is found again after the process is killed without any
// chance to clean up.
TEST_F(SettingsStoreTest, AcknowledgedWritesSurviveSigkill) {
    // The pipe carries the acknowledgements: the child sends a number only after setInt returned
    // true for it, so every number the parent reads stands for a write that must survive.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = openStore();
        // Has no end of its own, so that the kill finds the child in the middle of its work. The
        // child leaves by _exit, never by return, or it would go on running the test program as a
        // second copy.
        for (std::int32_t i = 0;; ++i) {
            if (!store->setInt("coins" + std::to_string(i), i)) {
                _exit(1);
            }
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i) {
                _exit(1);
            }
        }
    }
    // The parent must give up its own writing end. Otherwise, if the child ended early, read would
    // never report the end of the pipe and the test would hang.
    close(pipeEnds[1]);
    std::int32_t acknowledged = -1;
    std::int32_t last = -1;
    // The numbers start at 0 and rise by one, so reaching 40 means 41 acknowledged writes. The
    // child may get further before the signal arrives; those writes are not checked, as nothing is
    // known about them here.
    while (acknowledged < 40 && read(pipeEnds[0], &last, sizeof last) == sizeof last) {
        acknowledged = last;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    // Shows that the child was still writing when it was killed. A child whose write had failed
    // would have left by _exit(1) instead.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acknowledged, 40);

    auto store = openStore();
    for (std::int32_t i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(store->getInt("coins" + std::to_string(i)), i) << "write " << i << " was lost";
    }
}

// One way to damage a settings file. The name also becomes part of the test's name, and spoil runs
// after the store that wrote the file has been closed.
struct BrokenFile {
    const char* name;
    // Spoils the file the store wrote (or puts something in its place).
    std::function<void(const fs::path& file)> spoil;
};

// GoogleTest finds this function through the namespace of BrokenFile and uses it in messages.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const BrokenFile& brokenFile, std::ostream* out) {
    *out << brokenFile.name;
}

// Adds the parameter to the plain fixture and keeps its helpers, so each kind of damage runs as a
// test with its own fixture.
class SettingsStoreBrokenFileTest : public SettingsStoreTest,
                                    public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SettingsStoreBrokenFileTest, IsMovedAsideAndTheStoreStartsFresh) {
    {
        auto store = openStore();
        // Several pages, so that damage can hit one in the middle.
        for (int i = 0; i < 60; ++i) {
            // Sixty values of 400 characters are 24,000 bytes of text alone, more than five pages
            // of 4096 bytes.
            store->setString("story" + std::to_string(i), std::string(400, 'x'));
        }
    }
    GetParam().spoil(file());
    // Measured after the damage and before the store opens, since it is the spoiled file that must
    // be kept. A folder has no such size and counts as 0.
    const auto spoiledSize = fs::is_regular_file(file()) ? fs::file_size(file()) : 0;

    ::testing::internal::CaptureStderr();
    auto store = openStore();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->isWritable());
    EXPECT_EQ(store->path(), file());
    // The fresh store must really work: a new write is accepted and read back under the original
    // file name.
    EXPECT_TRUE(store->setBool("isFirstUseHomePageTag", true));
    EXPECT_TRUE(store->getBool("isFirstUseHomePageTag"));

    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        // The -wal and -shm that may be moved along with a file share its prefix. They are left
        // out so that the count below is of main files alone.
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            asides.push_back(entry.path());
        }
    }
    ASSERT_EQ(asides.size(), 1u) << log;
    // In the case of a folder there is no size to compare; it is enough that it was moved.
    if (fs::is_regular_file(asides[0])) {
        EXPECT_EQ(fs::file_size(asides[0]), spoiledSize) << "the old file must be kept as it was";
    }
    EXPECT_NE(log.find(asides[0].string()), std::string::npos)
        << "the log must say where the old file went: " << log;
}

// Changes bytes in place. Opening for reading as well as writing matters, because writing alone
// would empty the file first. DamagedPage starts at 8200 and writes 3000 bytes, which stays inside
// the third page (8192 to 12287) and leaves the first page, with the file header, intact.
void overwrite(const fs::path& file, std::uintmax_t offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The cases go from files SQLite cannot recognise to ones it opens without complaint. A database
// header is 100 bytes long, so cutting the file to 60 ends inside it. The function at the end
// names the tests, and GoogleTest takes only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBrokenFileTest,
    ::testing::Values(
        BrokenFile{"Garbage",
                   [](const fs::path& file) {
                       fs::remove(file);
                       std::ofstream(file) << std::string(5000, '?');
                   }},
        BrokenFile{"TruncatedToHalf",
                   [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        BrokenFile{"TruncatedInsideTheHeader",
                   [](const fs::path& file) { fs::resize_file(file, 60); }},
        BrokenFile{
            "DamagedPage",
            [](const fs::path& file) { overwrite(file, 4096 * 2 + 8, std::string(3000, 'Z')); }},
        // Pages that are sound one by one, but a key no longer in its place: a lookup misses
        // it, so a write would seem to succeed and then read back as the old value.
        BrokenFile{"RowsOutOfKeyOrder",
                   [](const fs::path& file) {
                       // A row keeps its key and its type next to each other, so the search text
                       // finds stored rows of story42. The replacement has as many letters as
                       // "story42", so no length in the page changes; only the sort order is
                       // broken.
                       std::ifstream in(file, std::ios::binary);
                       const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                       // Goes through every copy of the row's bytes, since a page may also hold
                       // stale ones. The search runs on the bytes read at the start and is not
                       // disturbed by the overwriting.
                       for (auto at = bytes.find("story42string"); at != std::string::npos;
                            at = bytes.find("story42string", at + 1)) {
                           overwrite(file, at, "aaaaa42");
                       }
                   }},
        BrokenFile{"AnotherProgramsDatabase",
                   [](const fs::path& file) {
                       fs::remove(file);
                       sqlite3* db = nullptr;
                       sqlite3_open(file.c_str(), &db);
                       // A perfectly sound database whose table has the expected name. Only its
                       // columns show that it is not a settings file.
                       sqlite3_exec(db, "CREATE TABLE settings (name TEXT, colour INTEGER)",
                                    nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                   }},
        BrokenFile{"FolderInItsPlace",
                   [](const fs::path& file) {
                       fs::remove(file);
                       fs::create_directory(file);
                   }}),
    [](const ::testing::TestParamInfo<BrokenFile>& c) { return std::string(c.param.name); });

// The folder cannot be written (the disk is read-only, or the rights were taken away): the
// game goes on from what was saved, each write fails, and what it wrote is read back for the
// rest of the run without reaching the file. Runs in a child that gives up root, since root
// writes anywhere.
TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsTheRunConsistentAndSavesNothing) {
    {
        auto store = openStore();
        store->setInt("UserCoinHadCount", 500);
        store->setBool("isFirstGetMoneyTag", true);
    }
    // Both rights have to go: without write access to the folder no -wal can be made beside the
    // file, and without write access to the file its pages cannot be changed.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod(file().c_str(), 0444), 0);
    const fs::path dataDir = dir_.path();
    const int status = testing::runInChild([&dataDir] {
        // 65534 is an ordinary unprivileged id. When the tests do not run as root the condition is
        // false at once and nothing needs to be given up.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 10;
        }
        auto store = SettingsStore::open(dataDir);
        // Reading must work although SQLite can create no files of its own in this folder.
        if (store->getInt("UserCoinHadCount") != 500 || !store->getBool("isFirstGetMoneyTag")) {
            return 11;
        }
        // The conditions are tried in order, and any true one ends the run with 12. On the
        // expected path all are false, so the refused write and the refused removal have both been
        // made when the next check reads 600 and a missing tag.
        if (store->isWritable() || store->writesKept() || store->setInt("UserCoinHadCount", 600) ||
            store->remove("isFirstGetMoneyTag")) {
            return 12;
        }
        if (store->getInt("UserCoinHadCount") != 600 || store->getBool("isFirstGetMoneyTag")) {
            return 13;
        }
        // Opened while the first store still holds 600 in memory. It must find 500, which shows
        // that the unsaved values belong to one store and did not reach the file.
        auto nextRun = SettingsStore::open(dataDir);
        return nextRun->getInt("UserCoinHadCount") == 500 && nextRun->getBool("isFirstGetMoneyTag")
                   ? 0
                   : 14;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsProgressInMemory) {
    const fs::path blocked = dir_.path() / "blocked";
    // The parent of the wanted data folder is now a regular file, so the folder cannot be created,
    // even by root.
    std::ofstream(blocked) << "a file where the data folder should be";
    ::testing::internal::CaptureStderr();
    auto store = SettingsStore::open(blocked / "data");
    ::testing::internal::GetCapturedStderr();
    // An empty path marks a store without a file. Its writes return true, unlike those in a
    // read-only folder, where a file exists and the write to it fails.
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(store->setInt("UserCoinHadCount", 500));
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 500);
}

// Reads in binary, byte for byte. The empty braces stand for the end-of-stream iterator, and a
// file that cannot be opened gives an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Turning off automatic checkpoints keeps the changes in the -wal until a test moves them itself,
// so the test decides what lies in the file and what only in the -wal.
constexpr const char* kCreateSettings =
    "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE IF NOT EXISTS "
    "settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";

// A settings file of another run: `insertRows` checkpointed into the file itself, and `change`
// only in its -wal for as long as the connection stays open.
std::unique_ptr<RawConnection> fileWithChangeInWal(const fs::path& file,
                                                   const std::string& insertRows,
                                                   const std::string& change) {
    auto connection = std::make_unique<RawConnection>(file);
    connection->exec(kCreateSettings);
    connection->exec(insertRows);
    connection->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    connection->exec(change);
    return connection;
}

// A -wal from another copy of the game beside a sound settings.db: the pages it holds spoil the
// file. The file is kept as it is and used alone; the file and the -wal as they were found are
// put aside, and closing the failed connection must not first copy the -wal into the file.
TEST_F(SettingsStoreTest, AWalThatSpoilsASoundFileIsPutAsideAndTheFileUsedAlone) {
    {
        auto store = openStore();
        for (int i = 0; i < 60; ++i) {
            store->setString("story" + std::to_string(i), std::string(400, 'x'));
        }
        store->setInt("UserCoinHadCount", 4975);
    }
    const fs::path other = dir_.path() / "other";
    fs::create_directory(other);
    {
        const auto copy = fileWithChangeInWal(
            other / SettingsStore::kFileName,
            "INSERT INTO settings VALUES ('a','int',1), ('b','int',2), ('c','int',3)",
            "UPDATE settings SET value = 5 WHERE key = 'b'");
        fs::copy_file(other / "settings.db-wal", dir_.path() / "settings.db-wal");
    }
    const std::string fileFound = bytesOf(file());
    const std::string walFound = bytesOf(dir_.path() / "settings.db-wal");

    ::testing::internal::CaptureStderr();
    auto store = openStore();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(store->getInt("UserCoinHadCount"), 4975) << log;
    EXPECT_EQ(store->entries().size(), 61u);
    EXPECT_NE(log.find("sound but not with its -wal"), std::string::npos) << log;
    // (SQLite makes a -shm of its own beside a -wal it reads; that one is no evidence.)
    auto aside = filesStartingWith(dir_.path(), "settings.db.corrupt-");
    std::erase_if(aside, [](const fs::path& f) { return f.string().ends_with("-shm"); });
    ASSERT_EQ(aside.size(), 2u) << log;
    EXPECT_TRUE(bytesOf(aside[0]) == fileFound) << "the file put aside must be as it was found";
    EXPECT_EQ(aside[1], aside[0].string() + "-wal");
    EXPECT_TRUE(bytesOf(aside[1]) == walFound) << "the -wal put aside must be as it was found";
}

// A -wal that SQLite accepts whole although it is another copy's, here from a fresh data
// folder: nothing tells it apart, so what it did is said.
TEST_F(SettingsStoreTest, AWalAppliedWholeIsLoggedWithWhatItChanged) {
    {
        auto store = openStore();
        store->setInt("UserCoinHadCount", 4975);
        store->setBool("isFirstGetMoneyTag", true);
    }
    const fs::path other = dir_.path() / "other";
    fs::create_directory(other);
    {
        RawConnection fresh(other / SettingsStore::kFileName);
        // No checkpoint follows, so the -wal still holds the creation of the table: a complete
        // small database without any rows. Laid over the file it replaces the contents
        // consistently, and the two settings written above disappear.
        fresh.exec(kCreateSettings);
        fs::copy_file(other / "settings.db-wal", dir_.path() / "settings.db-wal");
    }
    ::testing::internal::CaptureStderr();
    auto store = openStore();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("applied the writes waiting in " + file().string() + "-wal"),
              std::string::npos)
        << log;
    // The file alone has the coins and the tag, so 2; the -wal brings an empty table, so 0; both
    // settings are therefore gone.
    EXPECT_NE(log.find("2 settings in the file alone, 0 with them; 2 settings the file held are "
                       "gone"),
              std::string::npos)
        << log;
}

// The data folder may lie deeper than the longest file name SQLite takes: progress is kept in
// it all the same, its -wal beside it.
TEST_F(SettingsStoreTest, ADataFolderOfAnyLengthKeepsProgress) {
    for (const std::size_t length : {600u, 1500u, 3800u}) {
        SCOPED_TRACE(length);
        // Each step adds a separator and 100 letters, so the path ends at most 100 characters
        // above the wanted length. At 3800 that is 3900, and with /settings.db-wal 3916, still
        // within the 4096 bytes Linux allows for a path.
        fs::path deep = dir_.path();
        while (deep.string().size() < length) deep /= std::string(100, 'p');
        {
            // The test does not create these folders; open has to make the whole chain.
            auto store = SettingsStore::open(deep);
            EXPECT_EQ(store->path(), deep / SettingsStore::kFileName);
            EXPECT_TRUE(store->setInt("UserCoinHadCount", 500));
            // Checked while the store is open, since a clean close may remove the -wal.
            EXPECT_TRUE(fs::exists(deep / "settings.db-wal"));
        }
        EXPECT_TRUE(fs::is_regular_file(deep / SettingsStore::kFileName));
        EXPECT_EQ(SettingsStore::open(deep)->getInt("UserCoinHadCount"), 500);
    }
}

// Removable media taken out while the game ran, now read-only: the last acknowledged writes
// wait in the -wal, with or without its -shm. The latest progress shows, and it is not saved.
TEST_F(SettingsStoreTest, ReadOnlyMediaShowsTheWritesWaitingInTheWal) {
    for (const bool withShm : {false, true}) {
        SCOPED_TRACE(withShm ? "with -shm" : "without -shm");
        const fs::path made = dir_.path() / (withShm ? "made-shm" : "made");
        const fs::path media = dir_.path() / (withShm ? "media-shm" : "media");
        fs::create_directory(made);
        fs::create_directory(media);
        {
            const auto game = fileWithChangeInWal(
                made / SettingsStore::kFileName,
                "INSERT INTO settings VALUES ('UserCoinHadCount', 'int', 500)",
                "UPDATE settings SET value = 777 WHERE key = 'UserCoinHadCount'");
            for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
                if (withShm || std::string(name) != "settings.db-shm") {
                    fs::copy_file(made / name, dir_.path() / (std::string("copy-") + name));
                }
            }
        }
        const fs::path copies = dir_.path();
        const int status = testing::runOnSmallFilesystem(media, 256, [&] {
            for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
                std::error_code ignored;
                fs::copy_file(copies / (std::string("copy-") + name), media / name, ignored);
            }
            if (!testing::remountReadOnly(media)) return 20;
            auto store = SettingsStore::open(media);
            if (store->getInt("UserCoinHadCount") != 777) return 21;
            return store->isWritable() ? 22 : 0;
        });
        if (WIFEXITED(status) && WEXITSTATUS(status) == testing::kNoSmallFilesystem) {
            GTEST_SKIP() << "this machine lets the test mount no file system of its own";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
            fs::remove(dir_.path() / (std::string("copy-") + name));
        }
    }
}

// Fills the file system the file is on until it takes no more.
void fillTheDisk(const fs::path& filler) {
    // The flush after each block makes a full disk show at once: it marks the stream as failed,
    // and the next write ends the loop. The file stays in place until the caller removes it.
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        out.flush();
    }
}

// A disk that fills up while the game runs: the write it refuses is read back from memory, so
// that coins charged stay charged, the store says writes are not kept (once), and when space
// returns the next write saves everything that waited.
TEST_F(SettingsStoreTest, ADiskThatFillsUpKeepsTheRunConsistentAndSavesOnceSpaceReturns) {
    const fs::path disk = dir_.path();
    const int status = testing::runOnSmallFilesystem(disk, 512, [&disk] {
        // Declared outside the block that holds the store, so that it outlives the store reporting
        // to it. The list records every call of the listener, which shows how often it was told
        // and not just the latest state.
        SaveStatus saving;
        std::vector<bool> told;
        saving.setListener([&told](bool kept) { told.push_back(kept); });
        std::int32_t coins = 5000;
        std::map<std::string, std::string> stories;
        {
            auto store = SettingsStore::open(disk);
            store->reportSavingTo(saving);
            if (!store->setInt("UserCoinHadCount", coins) || !saving.kept()) return 20;
            fillTheDisk(disk / "filler");
            int refused = 0;
            // A few writes may still succeed on a full disk, for instance into pages the -wal
            // already has, so the loop goes on until five have been refused. The bound of 2000
            // ends it if that never happens, and the check below then returns 22.
            for (int i = 0; i < 2000 && refused < 5; ++i) {
                coins -= 10;
                if (!store->setInt("UserCoinHadCount", coins)) ++refused;
                // Seven keys are written over and over with changing text: round 30 writes 600
                // times 'e' to story2, since 30 % 7 is 2 and 30 % 26 is 4.
                const std::string key = "story" + std::to_string(i % 7);
                store->setString(key, std::string(600, static_cast<char>('a' + i % 26)));
                // Keeps what the store says it holds, whether or not the disk took it. The next
                // run must find these same texts.
                stories[key] = store->getString(key);
                if (store->getInt("UserCoinHadCount") != coins) return 21;
            }
            if (refused < 5 || store->writesKept() || saving.kept()) return 22;
            // At least five writes were refused, but the listener must have been told once: it
            // hears of changes, not of each failure.
            if (told != std::vector<bool>{false}) return 23;
            // A story's reward and its end, which go together.
            {
                // Made while the disk is full, so these two changes join the ones that wait and
                // are read from memory just below.
                const SettingsBatch reward(*store);
                store->setInt("pl_story_index", 4);
                store->setInt("GiftHadNumber2", 1);
            }
            if (store->getInt("pl_story_index") != 4 || store->getInt("GiftHadNumber2") != 1) {
                return 30;
            }

            // Only the space comes back; nothing tells the store. The single write that follows
            // must save the waiting stories, the reward and the coins together.
            fs::remove(disk / "filler");
            coins -= 10;
            if (!store->setInt("UserCoinHadCount", coins)) return 24;
            if (!store->writesKept() || !saving.kept()) return 25;
            if (told != std::vector<bool>{false, true}) return 26;
        }
        // The first store is closed by now, so everything checked from here on comes from the
        // disk.
        auto nextRun = SettingsStore::open(disk);
        if (nextRun->getInt("UserCoinHadCount") != coins) return 27;
        for (const auto& [key, text] : stories) {
            if (nextRun->getString(key) != text) return 28;
        }
        if (nextRun->getInt("pl_story_index") != 4 || nextRun->getInt("GiftHadNumber2") != 1) {
            return 31;
        }
        // The three beside the stories are UserCoinHadCount, pl_story_index and GiftHadNumber2.
        // With seven stories that makes ten, and any other number would mean a setting lost or
        // added.
        return nextRun->entries().size() == stories.size() + 3 ? 0 : 29;
    });
    if (WIFEXITED(status) && WEXITSTATUS(status) == testing::kNoSmallFilesystem) {
        GTEST_SKIP() << "this machine lets the test mount no file system of its own";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A game started on a disk that is already full: the progress there is read and played on,
// the store says at once that it is not saved, and once space returns, with no write after
// it, only play going on, everything is saved and the store says so. A first launch on a
// full disk, with no progress yet, likewise.
TEST_F(SettingsStoreTest, AGameStartedOnAFullDiskSavesEverythingOnceSpaceReturns) {
    for (const bool withProgress : {true, false}) {
        SCOPED_TRACE(withProgress ? "with progress" : "first launch");
        const fs::path disk = dir_.path() / (withProgress ? "with" : "first");
        fs::create_directory(disk);
        const int status = testing::runOnSmallFilesystem(disk, 512, [&disk, withProgress] {
            const fs::path data = disk / "data";
            fs::create_directory(data);
            if (withProgress) SettingsStore::open(data)->setInt("UserCoinHadCount", 5000);
            fillTheDisk(disk / "filler");
            SaveStatus saving;
            std::vector<bool> told;
            saving.setListener([&told](bool kept) { told.push_back(kept); });
            {
                auto store = SettingsStore::open(data);
                store->reportSavingTo(saving);
                if (saving.kept()) return 20;
                if (store->getInt("UserCoinHadCount") != (withProgress ? 5000 : 0)) return 21;
                store->setInt("UserCoinHadCount", 4990);
                store->setBool("isFirstUseHomePageTag", true);
                store->timePassed(SettingsStore::kRetrySeconds);
                if (saving.kept() || store->getInt("UserCoinHadCount") != 4990) return 22;

                fs::remove(disk / "filler");
                store->timePassed(SettingsStore::kRetrySeconds / 2);
                if (saving.kept()) return 23;
                store->timePassed(SettingsStore::kRetrySeconds / 2);
                if (!saving.kept() || told != std::vector<bool>{false, true}) return 24;
            }
            auto nextRun = SettingsStore::open(data);
            return nextRun->getInt("UserCoinHadCount") == 4990 &&
                           nextRun->getBool("isFirstUseHomePageTag")
                       ? 0
                       : 25;
        });
        if (WIFEXITED(status) && WEXITSTATUS(status) == testing::kNoSmallFilesystem) {
            GTEST_SKIP() << "this machine lets the test mount no file system of its own";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace platform
