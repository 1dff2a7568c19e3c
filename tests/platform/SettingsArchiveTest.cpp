#include "platform/SettingsArchive.h"
#include "platform/SettingsStore.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] =
            entry.is_regular_file() ? bytesOf(entry.path()) : "(not a file)";
    }
    return contents;
}

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << statements << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool gameKey(std::string_view key, SettingType type) {
    static const std::map<std::string, SettingType, std::less<>> known = {
        {"UserCoinHadCount", SettingType::Int},
        {"isFirstGetMoneyTag", SettingType::Bool},
        {"posid7", SettingType::String},
        {"L1C5_StartTime", SettingType::Data}};
    const auto found = known.find(key);
    return found != known.end() && found->second == type;
}

class SettingsArchiveTest : public ::testing::Test {
protected:
    fs::path folder(const std::string& name) const { return dir_.path() / name; }

    // A folder with progress in it, written by the store.
    void progress(const fs::path& data, std::int32_t coins) {
        auto store = SettingsStore::open(data);
        store->setInt("UserCoinHadCount", coins);
        store->setBool("isFirstGetMoneyTag", true);
        store->setString("posid7", "5");
        store->setData("L1C5_StartTime", std::vector<std::uint8_t>{1, 2, 3, 4});
    }

    support::TemporaryFolder dir_;
};

// The copy is taken while the game plays on, its last writes still waiting in the -wal: it
// holds them, stands alone, and the game goes on writing.
TEST_F(SettingsArchiveTest, ExportCopiesTheProgressWhileTheGamePlays) {
    const fs::path data = folder("data");
    auto playing = SettingsStore::open(data);
    for (int i = 0; i < 50; ++i) playing->setInt("UserCoinHadCount", 4000 + i);
    playing->setString("posid7", "5");
    ASSERT_GT(fs::file_size(data / "settings.db-wal"), 0u);
    const auto dataBefore = contentsOf(data);

    std::string error;
    ASSERT_TRUE(SettingsArchive::exportTo(data, folder("carried.db"), error)) << error;
    const auto dataAfter = contentsOf(data);
    // (The -shm is SQLite's shared memory, where any reader leaves its marks.)
    for (const char* name : {"settings.db", "settings.db-wal"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(dataAfter.at(name) == dataBefore.at(name)) << "the copy is made elsewhere";
    }
    EXPECT_EQ(dataAfter.size(), dataBefore.size());
    EXPECT_FALSE(fs::exists(folder("carried.db-wal")));
    EXPECT_FALSE(fs::exists(folder("carried.db.part")));
    EXPECT_TRUE(playing->setInt("UserCoinHadCount", 7));
    EXPECT_EQ(playing->getInt("UserCoinHadCount"), 7);

    fs::create_directory(folder("elsewhere"));
    fs::copy_file(folder("carried.db"), folder("elsewhere") / SettingsStore::kFileName);
    auto carried = SettingsStore::open(folder("elsewhere"));
    EXPECT_EQ(carried->getInt("UserCoinHadCount"), 4049);
    EXPECT_EQ(carried->getString("posid7"), "5");
}

TEST_F(SettingsArchiveTest, ExportRefusesWhatItCannotCopyAndLeavesTheTargetAlone) {
    progress(folder("good"), 500);
    fs::create_directory(folder("broken"));
    std::ofstream(folder("broken") / SettingsStore::kFileName) << std::string(5000, '?');
    const struct {
        const char* name;
        fs::path data;
        fs::path target;
        const char* says;
    } cases[] = {
        {"no progress", folder("empty"), folder("out.db"), "no saved progress"},
        {"broken progress", folder("broken"), folder("out.db"), "not a sound settings file"},
        {"no such folder for the copy", folder("good"), folder("missing") / "out.db",
         "cannot write"},
        {"the progress itself", folder("good"), folder("good") / "." / SettingsStore::kFileName,
         "is the saved progress itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SettingsArchive::exportTo(c.data, c.target, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(folder("out.db")));
    EXPECT_EQ(SettingsStore::open(folder("good"))->getInt("UserCoinHadCount"), 500);
    EXPECT_EQ(bytesOf(folder("broken") / SettingsStore::kFileName), std::string(5000, '?'));
}

TEST_F(SettingsArchiveTest, ImportMakesTheFileTheProgressAndKeepsTheReplacedOneAside) {
    progress(folder("old computer"), 4975);
    std::string error;
    ASSERT_TRUE(SettingsArchive::exportTo(folder("old computer"), folder("carried.db"), error));
    progress(folder("new computer"), 500);

    const auto replaced =
        SettingsArchive::importFrom(folder("new computer"), folder("carried.db"), &gameKey, error);
    ASSERT_TRUE(replaced) << error;
    ASSERT_FALSE(replaced->empty());
    EXPECT_EQ(SettingsStore::open(folder("new computer"))->getInt("UserCoinHadCount"), 4975);
    fs::create_directory(folder("kept"));
    fs::copy_file(*replaced, folder("kept") / SettingsStore::kFileName);
    EXPECT_EQ(SettingsStore::open(folder("kept"))->getInt("UserCoinHadCount"), 500);

    // Into a folder with no progress yet: nothing to keep aside.
    const auto fresh =
        SettingsArchive::importFrom(folder("fresh"), folder("carried.db"), &gameKey, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_TRUE(fresh->empty());
    EXPECT_EQ(SettingsStore::open(folder("fresh"))->getInt("UserCoinHadCount"), 4975);
}

struct Refused {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* says;
};

void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

class SettingsArchiveRefusalTest : public SettingsArchiveTest,
                                   public ::testing::WithParamInterface<Refused> {};

// A file that is not this game's progress, or not whole, is refused with a reason, and the
// progress in place stays exactly as it was.
TEST_P(SettingsArchiveRefusalTest, ImportRefusesItAndChangesNothing) {
    progress(folder("data"), 500);
    const auto before = contentsOf(folder("data"));
    const fs::path file = folder("offered.db");
    GetParam().make(file);
    std::string error;
    EXPECT_FALSE(SettingsArchive::importFrom(folder("data"), file, &gameKey, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_TRUE(contentsOf(folder("data")) == before) << "the progress in place changed";
}

constexpr const char* kGameTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
    "ROWID;";

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsArchiveRefusalTest,
    ::testing::Values(
        Refused{"Missing", [](const fs::path&) {}, "is not a file"},
        Refused{"AFolder", [](const fs::path& file) { fs::create_directory(file); },
                "is not a file"},
        Refused{"Garbage",
                [](const fs::path& file) { std::ofstream(file) << std::string(5000, '?'); },
                "not a sound settings file"},
        Refused{"ADamagedSettingsFile",
                [](const fs::path& file) {
                    std::string rows;
                    for (int i = 0; i < 60; ++i) {
                        rows += "INSERT INTO settings VALUES ('posid" + std::to_string(i) +
                                "', 'string', '" + std::string(400, 'x') + "');";
                    }
                    sql(file, std::string(kGameTable) + rows);
                    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
                    stream.seekp(4096 * 2 + 8);
                    stream << std::string(3000, 'Z');
                },
                "not a sound settings file"},
        Refused{"AnotherProgramsDatabase",
                [](const fs::path& file) { sql(file, "CREATE TABLE scores (name, points);"); },
                "other tables"},
        Refused{"OurTableBeside AnotherOne",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) + "CREATE TABLE extra (x);");
                },
                "other tables"},
        Refused{"ATableOfAnotherShape",
                [](const fs::path& file) { sql(file, "CREATE TABLE settings (key TEXT, value);"); },
                "not the game's"},
        Refused{"AKeyTheGameDoesNotStore",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('cheat', 'int', 1);");
                },
                "cheat (int), which is not a setting of this game"},
        Refused{"AKnownKeyOfAnotherType",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('UserCoinHadCount', 'string', "
                                  "'lots');");
                },
                "which is not a setting of this game"},
        Refused{"AnIntStoredAsText",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('UserCoinHadCount', 'int', "
                                  "'lots');");
                },
                "storage class text"},
        Refused{"WritesWaitingInAWal",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable));
                    std::ofstream(file.string() + "-wal") << std::string(4000, 'w');
                },
                "make the file to carry with --export"}),
    [](const ::testing::TestParamInfo<Refused>& c) {
        std::string name = c.param.name;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace platform
