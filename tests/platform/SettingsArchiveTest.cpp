#include "platform/ChildProcess.h"
#include "platform/DataFolderLock.h"
#include "platform/SettingsArchive.h"
#include "platform/SettingsStore.h"
#include "platform/SmallFilesystem.h"
#include "support/FileContents.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using support::filesStartingWith;

// Binary mode and stream buffer iterators keep each byte, including whitespace and zeros.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    // Keyed by file name, so two snapshots differ when a file is added, removed or changed. What
    // is not a regular file is recorded by name with a fixed text.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] =
            entry.is_regular_file() ? bytesOf(entry.path()) : "(not a file)";
    }
    return contents;
}

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this function, so after a failed open the calling test still goes on,
    // with the failure already recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << statements << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string gameKey(const SettingEntry& entry) {
    static const std::map<std::string, SettingType, std::less<>> known = {
        {"UserCoinHadCount", SettingType::Int},
        {"isFirstGetMoneyTag", SettingType::Bool},
        {"posid7", SettingType::String},
        {"L1C5_StartTime", SettingType::Data}};
    const auto found = known.find(entry.key);
    return found != known.end() && found->second == entry.type() ? ""
                                                                 : "not a setting of this game";
}

// The coins of the progress kept as `file`, read with its -wal from copies elsewhere.
std::int32_t coinsKeptAs(const fs::path& file, const fs::path& elsewhere) {
    fs::create_directories(elsewhere);
    fs::copy_file(file, elsewhere / SettingsStore::kFileName);
    if (fs::exists(file.string() + "-wal")) {
        fs::copy_file(file.string() + "-wal", elsewhere / "settings.db-wal");
    }
    return SettingsStore::open(elsewhere)->getInt("UserCoinHadCount");
}

class SettingsArchiveTest : public ::testing::Test {
protected:
    // Only forms the path. A test that wants the folder to exist creates it or lets the store do
    // so.
    fs::path folder(const std::string& name) const { return dir_.path() / name; }

    // A folder with progress in it, written by the store.
    static void progress(const fs::path& data, std::int32_t coins) {
        auto store = SettingsStore::open(data);
        store->setInt("UserCoinHadCount", coins);
        store->setBool("isFirstGetMoneyTag", true);
        store->setString("posid7", "5");
        store->setData("L1C5_StartTime", std::vector<std::uint8_t>{1, 2, 3, 4});
    }

    // The folder of a game that was killed: its last writes wait in its -wal, beside the -shm.
    static void killedGame(const fs::path& data, std::int32_t coins) {
        const int status = testing::runInChild([&data, coins] {
            const auto store = SettingsStore::open(data);
            store->setBool("isFirstGetMoneyTag", true);
            store->setInt("UserCoinHadCount", coins);
            std::raise(SIGKILL);
            return 1;
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GT(fs::file_size(data / "settings.db-wal"), 32u);
    }

    // A file carried from another computer, holding these coins.
    fs::path carried(std::int32_t coins) {
        const fs::path file = folder("carried-" + std::to_string(coins) + ".db");
        if (!fs::exists(file)) {
            progress(folder("old computer"), coins);
            std::string error;
            EXPECT_TRUE(SettingsArchive::exportTo(folder("old computer"), file, error)) << error;
        }
        return file;
    }

    support::TemporaryFolder dir_;
};

// The copy is taken while the game plays on, its last writes still waiting in the -wal: it
// holds them, stands alone, and the game goes on writing.
TEST_F(SettingsArchiveTest, ExportCopiesTheProgressWhileTheGamePlays) {
    const fs::path data = folder("data");
    auto playing = SettingsStore::open(data);
    // The last of these writes stores 4049, the value expected in the copy below. The store stays
    // open, which keeps the writes in the -wal.
    for (int i = 0; i < 50; ++i) playing->setInt("UserCoinHadCount", 4000 + i);
    playing->setString("posid7", "5");
    // Guards the premise: with an empty -wal, copying settings.db alone would pass this test as
    // well.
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
    // The same number of files as before, so the export left nothing extra in the data folder.
    EXPECT_EQ(dataAfter.size(), dataBefore.size());
    // With no -wal beside it the copy is complete in one file, and no .part file may remain once
    // the export is done.
    EXPECT_FALSE(fs::exists(folder("carried.db-wal")));
    EXPECT_FALSE(fs::exists(folder("carried.db.part")));
    EXPECT_TRUE(playing->setInt("UserCoinHadCount", 7));
    EXPECT_EQ(playing->getInt("UserCoinHadCount"), 7);

    fs::create_directory(folder("elsewhere"));
    // Only this one file moves, under the name the store opens, so the values read next can come
    // from nowhere else.
    fs::copy_file(folder("carried.db"), folder("elsewhere") / SettingsStore::kFileName);
    auto carried = SettingsStore::open(folder("elsewhere"));
    EXPECT_EQ(carried->getInt("UserCoinHadCount"), 4049);
    EXPECT_EQ(carried->getString("posid7"), "5");
}

TEST_F(SettingsArchiveTest, ExportRefusesWhatItCannotCopyAndLeavesTheTargetAlone) {
    progress(folder("good"), 500);
    fs::create_directory(folder("broken"));
    // 5000 question marks do not form an SQLite header. The same bytes are expected at the end, so
    // a refused export must not repair or replace the source.
    std::ofstream(folder("broken") / SettingsStore::kFileName) << std::string(5000, '?');
    // The folder "empty" is never created. The last case spells the source path with an extra "."
    // in it, so comparing the two paths as plain text would not notice that the target is the
    // progress itself.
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
    // Two of the cases aimed at this file, and a refused export must not leave a partial one.
    EXPECT_FALSE(fs::exists(folder("out.db")));
    EXPECT_EQ(SettingsStore::open(folder("good"))->getInt("UserCoinHadCount"), 500);
    EXPECT_EQ(bytesOf(folder("broken") / SettingsStore::kFileName), std::string(5000, '?'));
}

// Whatever is found at the target is refused, never written through: a FIFO, a folder and a
// link stay as they were, and so does the file a link leads to; the game's own files are
// refused too, its lock file among them.
TEST_F(SettingsArchiveTest, ExportNeverWritesThroughWhatItFindsAtTheTarget) {
    const fs::path data = folder("data");
    progress(data, 500);
    std::ofstream(data / DataFolderLock::kFileName) << "4242\n";
    std::ofstream(data / "analytics.jsonl") << "{}\n";
    std::ofstream(folder("elsewhere.txt")) << "someone's file";
    fs::create_directory(folder("a folder"));
    ASSERT_EQ(mkfifo(folder("fifo").c_str(), 0644), 0);
    fs::create_symlink(folder("elsewhere.txt"), folder("link.db"));
    fs::create_symlink(folder("nowhere.txt"), folder("dangling.db"));
    const auto before = contentsOf(dir_.path());
    const auto dataBefore = contentsOf(data);
    const struct {
        fs::path target;
        const char* says;
    } cases[] = {
        {folder("fifo"), "is not a regular file"},
        {folder("a folder"), "is not a regular file"},
        {folder("link.db"), "is a symbolic link"},
        {folder("dangling.db"), "is a symbolic link"},
        {data / DataFolderLock::kFileName, "whose files are the game's"},
        {data / "settings.db-wal", "whose files are the game's"},
        {data / "settings.db.replaced-20260101-120000", "whose files are the game's"},
        {data / "analytics.jsonl", "whose files are the game's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.filename().string());
        std::string error;
        EXPECT_FALSE(SettingsArchive::exportTo(data, c.target, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_TRUE(contentsOf(dir_.path()) == before);
    EXPECT_TRUE(contentsOf(data) == dataBefore);
    EXPECT_TRUE(fs::is_fifo(folder("fifo")));
    EXPECT_TRUE(fs::is_symlink(folder("link.db")));
    EXPECT_FALSE(fs::exists(folder("nowhere.txt")));
}

// The copy goes into a temporary the export makes itself: a link planted under the name an
// earlier export used for it, pointing at the progress, is not written through. With no game
// playing, the data folder is left exactly as it was, no -wal or -shm made in it.
TEST_F(SettingsArchiveTest, ExportWritesItsCopyInATemporaryOfItsOwn) {
    const fs::path data = folder("data");
    killedGame(data, 500);
    const auto dataBefore = contentsOf(data);
    fs::create_symlink(data / SettingsStore::kFileName, folder("carried.db.part"));
    std::string error;
    ASSERT_TRUE(SettingsArchive::exportTo(data, folder("carried.db"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder("carried.db.part")));
    EXPECT_TRUE(contentsOf(data) == dataBefore) << "the data folder changed";
    EXPECT_TRUE(filesStartingWith(dir_.path(), ".purrloft2-").empty()) << "a temporary is left";
    EXPECT_EQ(coinsKeptAs(folder("carried.db"), folder("read")), 500);
}

// Media that can only be read, holding a -wal and no -shm, as a game left them when they were
// taken out: the export reads the progress with the -wal's writes, as the game does.
TEST_F(SettingsArchiveTest, ExportReadsAReadOnlyFolderAsTheGameDoes) {
    const fs::path made = folder("made");
    killedGame(made, 777);
    const fs::path media = folder("media");
    fs::create_directory(media);
    const fs::path out = folder("out.db");
    const int status = testing::runOnSmallFilesystem(media, 256, [&] {
        for (const char* name : {"settings.db", "settings.db-wal"}) {
            fs::copy_file(made / name, media / name);
        }
        if (!testing::remountReadOnly(media)) return 20;
        std::string error;
        return SettingsArchive::exportTo(media, out, error) ? 0 : 21;
    });
    if (WIFEXITED(status) && WEXITSTATUS(status) == testing::kNoSmallFilesystem) {
        GTEST_SKIP() << "this machine lets the test mount no file system of its own";
    }
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(coinsKeptAs(out, folder("read")), 777);
}

TEST_F(SettingsArchiveTest, ImportMakesTheFileTheProgressAndKeepsTheReplacedOneAside) {
    progress(folder("old computer"), 4975);
    std::string error;
    ASSERT_TRUE(SettingsArchive::exportTo(folder("old computer"), folder("carried.db"), error));
    progress(folder("new computer"), 500);

    const auto replaced =
        SettingsArchive::importFrom(folder("new computer"), folder("carried.db"), &gameKey, error);
    ASSERT_TRUE(replaced) << error;
    ASSERT_FALSE(replaced->file.empty());
    EXPECT_EQ(SettingsStore::open(folder("new computer"))->getInt("UserCoinHadCount"), 4975);
    fs::create_directory(folder("kept"));
    fs::copy_file(replaced->file, folder("kept") / SettingsStore::kFileName);
    EXPECT_EQ(SettingsStore::open(folder("kept"))->getInt("UserCoinHadCount"), 500);

    // Into a folder with no progress yet: nothing to keep aside.
    const auto fresh =
        SettingsArchive::importFrom(folder("fresh"), folder("carried.db"), &gameKey, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_TRUE(fresh->file.empty());
    EXPECT_TRUE(fresh->sideFiles.empty());
    EXPECT_EQ(SettingsStore::open(folder("fresh"))->getInt("UserCoinHadCount"), 4975);
}

// A game killed on the folder left its -wal and -shm, with its file or without it, also in a
// folder deeper than SQLite's longest name: each goes aside with the file it belongs to, so
// that SQLite never plays it onto the imported one.
TEST_F(SettingsArchiveTest, ImportMovesTheSideFilesOfAKilledGameAsideWithItsFile) {
    for (const std::size_t depth : {0u, 700u}) {
        for (const bool fileGone : {false, true}) {
            SCOPED_TRACE(std::to_string(depth) + (fileGone ? ", file gone" : ", file there"));
            fs::path data = folder(std::string("killed") + (fileGone ? "-gone-" : "-there-") +
                                   std::to_string(depth));
            while (data.string().size() < depth) data /= std::string(100, 'd');
            killedGame(data, 500);
            if (fileGone) fs::remove(data / SettingsStore::kFileName);
            std::string error;
            const auto replaced = SettingsArchive::importFrom(data, carried(4975), &gameKey, error);
            ASSERT_TRUE(replaced) << error;
            for (const char* side : {"settings.db-wal", "settings.db-shm", "settings.db-journal"}) {
                EXPECT_FALSE(fs::exists(data / side)) << side;
            }
            ASSERT_EQ(replaced->sideFiles.size(), 2u);
            EXPECT_TRUE(replaced->sideFiles[0].string().ends_with("-wal"));
            EXPECT_EQ(replaced->file.empty(), fileGone);
            EXPECT_EQ(SettingsStore::open(data)->getInt("UserCoinHadCount"), 4975);
            if (!fileGone) {
                EXPECT_EQ(coinsKeptAs(replaced->file, folder("kept") / data.filename()), 500)
                    << "the replaced progress is kept with its last writes";
            }
        }
    }
}

// The import killed after each of its steps: the next launch finds the imported progress, and
// the one it replaced is kept whole, its last writes with it.
TEST_F(SettingsArchiveTest, AKillAtAnyStepOfAnImportLeavesTheFolderWithProgress) {
    const fs::path file = carried(4975);
    for (const char* step : {"decided", "kept", "sideFilesMoved", "replaced"}) {
        SCOPED_TRACE(step);
        const fs::path data = folder(std::string("killed at ") + step);
        killedGame(data, 500);
        const int status = testing::runInChild([&] {
            std::string error;
            SettingsArchive::importFrom(data, file, &gameKey, error, [step](std::string_view at) {
                if (at == step) std::raise(SIGKILL);
            });
            return 1;
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        EXPECT_EQ(SettingsStore::open(data)->getInt("UserCoinHadCount"), 4975);
        const auto kept = filesStartingWith(data, "settings.db.replaced-");
        ASSERT_EQ(kept.size(), 3u);  // the file, its -shm and its -wal
        EXPECT_EQ(coinsKeptAs(kept[0], folder("kept") / step), 500);
        EXPECT_TRUE(filesStartingWith(data, "settings.db.import-").empty());
    }
}

// On a file system without links the old file is renamed aside, and a kill then leaves the
// folder without settings.db for a moment: the next launch completes the import.
TEST_F(SettingsArchiveTest, AnImportCutShortWithoutItsFileInPlaceIsCompletedAtTheNextLaunch) {
    const fs::path data = folder("data");
    killedGame(data, 500);
    const std::string tag = "20260101-120000";
    const fs::path replaced = data / ("settings.db.replaced-" + tag);
    fs::rename(data / "settings.db", replaced);
    fs::rename(data / "settings.db-wal", replaced.string() + "-wal");
    fs::copy_file(carried(4975), data / ("settings.db.import-" + tag));
    std::string error;
    EXPECT_FALSE(SettingsArchive::exportTo(data, folder("out.db"), error));
    EXPECT_NE(error.find("was cut short"), std::string::npos) << error;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SettingsStore::open(data)->getInt("UserCoinHadCount"), 4975);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("completed the import cut short"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(replaced.string() + "-shm")) << "the old -shm went with its file";
    EXPECT_EQ(coinsKeptAs(replaced, folder("kept")), 500);

    // A file of that name the game did not make is no import, and changes nothing.
    std::ofstream(data / "settings.db.import-stray") << std::string(3000, '?');
    EXPECT_EQ(SettingsStore::open(data)->getInt("UserCoinHadCount"), 4975);
    EXPECT_TRUE(fs::exists(data / "settings.db.import-stray"));
}

// One file that must be refused: make puts it at the given path, and says is a part of the
// expected error.
struct Refused {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* says;
};

void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

// SettingsArchiveTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SettingsArchiveRefusalTest : public SettingsArchiveTest,
                                   public ::testing::WithParamInterface<Refused> {};

// A file that is not this game's progress, or not whole, is refused with a reason, and the
// progress in place stays exactly as it was, the last game's process id in its lock file
// included; into a folder that is not there yet, no folder is made.
TEST_P(SettingsArchiveRefusalTest, ImportRefusesItAndChangesNothing) {
    progress(folder("data"), 500);
    std::ofstream(folder("data") / DataFolderLock::kFileName) << "4242\n";
    const auto before = contentsOf(folder("data"));
    const fs::path file = folder("offered.db");
    GetParam().make(file);
    std::string error;
    EXPECT_FALSE(SettingsArchive::importFrom(folder("data"), file, &gameKey, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_TRUE(contentsOf(folder("data")) == before) << "the progress in place changed";
    EXPECT_FALSE(SettingsArchive::importFrom(folder("new") / "data", file, &gameKey, error));
    EXPECT_FALSE(fs::exists(folder("new")));
}

// A table of the shape the import accepts, so that the cases built on it are refused for what they
// add and not for the table itself.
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
        // Either would make every later write of the game fail.
        Refused{"OurTableWithACheck",
                [](const fs::path& file) {
                    sql(file,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                        "NULL, value, CHECK (value < 0)) WITHOUT ROWID;");
                },
                "not the game's"},
        Refused{"OurTableWithAGeneratedColumn",
                [](const fs::path& file) {
                    sql(file,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                        "NULL, value, extra AS (NULL) NOT NULL) WITHOUT ROWID;");
                },
                "not the game's"},
        Refused{"AKeyTheGameDoesNotStore",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('cheat', 'int', 1);");
                },
                "cheat (int): not a setting of this game"},
        Refused{"AnAbsurdlyLongKey",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) + "INSERT INTO settings VALUES ('posid" +
                                  std::string(40000, '7') + "', 'string', '5');");
                },
                "77777... (40005 bytes) (string): a key longer than 256 bytes"},
        Refused{"AKeyThatIsNotText",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES (x'00ff', 'int', 1);");
                },
                "a key that is not text"},
        Refused{"AHugeValue",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('L1C5_StartTime', 'data', "
                                  "zeroblob(300000));");
                },
                "a value longer than 65536 bytes"},
        Refused{"AFileLargerThanAnyProgress",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable));
                    fs::resize_file(file, CarriedSettings::kLargestFile + 1);
                },
                "is larger than a settings file can be (16 MB)"},
        Refused{"ANumberBeyondThe32BitRange",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('UserCoinHadCount', 'int', "
                                  "1099511627776);");
                },
                "1099511627776, beyond the 32-bit numbers the game keeps"},
        Refused{"AFlagThatIsNeitherTrueNorFalse",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('isFirstGetMoneyTag', 'bool', 7);");
                },
                "a flag that holds 7"},
        Refused{"AKnownKeyOfAnotherType",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('UserCoinHadCount', 'string', "
                                  "'lots');");
                },
                "not a setting of this game"},
        Refused{"AnIntStoredAsText",
                [](const fs::path& file) {
                    sql(file, std::string(kGameTable) +
                                  "INSERT INTO settings VALUES ('UserCoinHadCount', 'int', "
                                  "'lots');");
                },
                "int kept as text, which this game does not store"},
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
