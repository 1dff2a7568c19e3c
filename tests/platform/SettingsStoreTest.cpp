#include "platform/ChildProcess.h"
#include "platform/ScratchDir.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> openStore() { return SettingsStore::open(dir_.path()); }
    fs::path file() const { return dir_.path() / SettingsStore::kFileName; }

    testing::ScratchDir dir_;
};

TEST_F(SettingsStoreTest, UnwrittenKeysReadAsDefaults) {
    auto store = openStore();
    EXPECT_FALSE(store->getBool("isFirstUseHomePageTag"));
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 0);
    EXPECT_EQ(store->getString("posid7"), "");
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
    const std::string withNul("a\0b", 3);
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
    store.reset();
    store = openStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after reopening: ") + c.key);
        c.check(*store);
    }
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = openStore();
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
    EXPECT_TRUE(store->remove("never written"));
    store.reset();
    EXPECT_EQ(openStore()->getInt("pl_foodShow"), 0);
}

TEST_F(SettingsStoreTest, EntriesListEveryKeyWithItsTypeInKeyOrder) {
    auto store = openStore();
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

TEST_F(SettingsStoreTest, ChangesStoredTogetherLandAllOrNone) {
    {
        auto store = openStore();
        store->setInt("UserCoinHadCount", 100);
        store->setInt("pl_story_cook", 7);
        const SettingEntry values[] = {{.key = "UserCoinHadCount", .value = std::int32_t{700}},
                                       {.key = "pl_story_index", .value = std::int32_t{1}}};
        const std::string_view removals[] = {"pl_story_cook"};
        ASSERT_TRUE(store->storeTogether(values, removals));
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 700);
    EXPECT_EQ(store->getInt("pl_story_index"), 1);
    EXPECT_EQ(store->entries().size(), 2u) << "pl_story_cook is gone";

    // The file refuses one of the rows: the changes before it in the same write are undone.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = "
                           "'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const SettingEntry values[] = {{.key = "UserCoinHadCount", .value = std::int32_t{1400}},
                                   {.key = "refused", .value = true}};
    const std::string_view removals[] = {"pl_story_index"};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store->storeTogether(values, removals));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 700);
    EXPECT_EQ(store->getInt("pl_story_index"), 1);
    EXPECT_TRUE(store->setInt("UserCoinHadCount", 800)) << "the store goes on after a refusal";
}

// Every write the store acknowledged is found again after the process is killed without any
// chance to clean up.
TEST_F(SettingsStoreTest, AcknowledgedWritesSurviveSigkill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = openStore();
        for (std::int32_t i = 0;; ++i) {
            if (!store->setInt("coins" + std::to_string(i), i)) {
                _exit(1);
            }
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i) {
                _exit(1);
            }
        }
    }
    close(pipeEnds[1]);
    std::int32_t acknowledged = -1;
    std::int32_t last = -1;
    while (acknowledged < 40 && read(pipeEnds[0], &last, sizeof last) == sizeof last) {
        acknowledged = last;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acknowledged, 40);

    auto store = openStore();
    for (std::int32_t i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(store->getInt("coins" + std::to_string(i)), i) << "write " << i << " was lost";
    }
}

struct BrokenFile {
    const char* name;
    // Spoils the file the store wrote (or puts something in its place).
    std::function<void(const fs::path& file)> spoil;
};

void PrintTo(const BrokenFile& brokenFile, std::ostream* out) {
    *out << brokenFile.name;
}

class SettingsStoreBrokenFileTest : public SettingsStoreTest,
                                    public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SettingsStoreBrokenFileTest, IsMovedAsideAndTheStoreStartsFresh) {
    {
        auto store = openStore();
        // Several pages, so that damage can hit one in the middle.
        for (int i = 0; i < 60; ++i) {
            store->setString("story" + std::to_string(i), std::string(400, 'x'));
        }
    }
    GetParam().spoil(file());
    const auto spoiledSize = fs::is_regular_file(file()) ? fs::file_size(file()) : 0;

    ::testing::internal::CaptureStderr();
    auto store = openStore();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->isWritable());
    EXPECT_EQ(store->path(), file());
    EXPECT_TRUE(store->setBool("isFirstUseHomePageTag", true));
    EXPECT_TRUE(store->getBool("isFirstUseHomePageTag"));

    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            asides.push_back(entry.path());
        }
    }
    ASSERT_EQ(asides.size(), 1u) << log;
    if (fs::is_regular_file(asides[0])) {
        EXPECT_EQ(fs::file_size(asides[0]), spoiledSize) << "the old file must be kept as it was";
    }
    EXPECT_NE(log.find(asides[0].string()), std::string::npos)
        << "the log must say where the old file went: " << log;
}

void overwrite(const fs::path& file, std::uintmax_t offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
                       std::ifstream in(file, std::ios::binary);
                       const std::string bytes{std::istreambuf_iterator<char>(in), {}};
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
// game goes on with what was saved, and each write fails with a log line. Runs in a child that
// gives up root, since root writes anywhere.
TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsReadsAndFailsWrites) {
    {
        auto store = openStore();
        store->setInt("UserCoinHadCount", 500);
        store->setBool("isFirstGetMoneyTag", true);
    }
    ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod(file().c_str(), 0444), 0);
    const fs::path dataDir = dir_.path();
    const int status = testing::runInChild([&dataDir] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 10;
        }
        auto store = SettingsStore::open(dataDir);
        if (store->getInt("UserCoinHadCount") != 500 || !store->getBool("isFirstGetMoneyTag")) {
            return 11;
        }
        if (store->isWritable() || store->setInt("UserCoinHadCount", 600) ||
            store->remove("isFirstGetMoneyTag")) {
            return 12;
        }
        return store->getInt("UserCoinHadCount") == 500 ? 0 : 13;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsProgressInMemory) {
    const fs::path blocked = dir_.path() / "blocked";
    std::ofstream(blocked) << "a file where the data folder should be";
    ::testing::internal::CaptureStderr();
    auto store = SettingsStore::open(blocked / "data");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(store->setInt("UserCoinHadCount", 500));
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 500);
}

}  // namespace
}  // namespace platform
