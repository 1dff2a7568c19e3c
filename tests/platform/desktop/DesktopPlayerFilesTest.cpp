#include "platform/desktop/DesktopPlayerFiles.h"
#include "platform/desktop/UserFolders.h"
#include "support/FileContents.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

UserFolders foldersWith(const Environment& environment) {
    return UserFolders([environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(UserFoldersTest, ALineOfUserDirsGivesTheFolderInTheFormsTheDesktopWrites) {
    const fs::path home = "/home/mia";
    struct Case {
        const char* line;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {R"(XDG_PICTURES_DIR="$HOME/Pictures")", home / "Pictures"},
        {R"(XDG_PICTURES_DIR="$HOME/My Photos/cats")", home / "My Photos/cats"},
        {R"(XDG_PICTURES_DIR="/srv/photos")", fs::path("/srv/photos")},
        {R"(XDG_PICTURES_DIR="$HOME")", home},
        {R"(XDG_PICTURES_DIR="$HOMEWORK/x")", std::nullopt},
        {R"(XDG_PICTURES_DIR="relative/path")", std::nullopt},
        {R"(XDG_PICTURES_DIR=$HOME/Pictures)", std::nullopt},
        {R"(# XDG_PICTURES_DIR="$HOME/Pictures")", std::nullopt},
        {R"(XDG_PICTURES_DIR_OLD="$HOME/Old")", std::nullopt},
        {R"(XDG_DOCUMENTS_DIR="$HOME/Documents")", std::nullopt},
        {R"(XDG_PICTURES_DIR=")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(UserFolders::fromUserDirsLine(c.line, "XDG_PICTURES_DIR", home), c.folder);
    }
}

TEST(UserFoldersTest, TheEnvironmentThenTheDesktopsFileThenTheUsualFolder) {
    support::TemporaryFolder root;
    const fs::path home = root.path() / "home";
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Bilder");
    fs::create_directories(root.path() / "given");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                       << "XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n";

    const UserFolders fromFile = foldersWith({{"HOME", home.string()}});
    EXPECT_EQ(fromFile.pictures(), home / "Bilder");
    // A folder the file names that is not there: the usual one, and the home folder without it.
    EXPECT_EQ(fromFile.documents(), home);
    fs::create_directories(home / "Documents");
    EXPECT_EQ(fromFile.documents(), home / "Documents");

    const UserFolders given = foldersWith(
        {{"HOME", home.string()}, {"XDG_PICTURES_DIR", (root.path() / "given").string()}});
    EXPECT_EQ(given.pictures(), root.path() / "given");

    // No file and no Pictures: the usual folder is made.
    const fs::path bare = root.path() / "bare";
    fs::create_directories(bare);
    EXPECT_EQ(foldersWith({{"HOME", bare.string()}}).pictures(), bare / "Pictures");
    EXPECT_TRUE(fs::is_directory(bare / "Pictures"));
    EXPECT_EQ(foldersWith({{"HOME", bare.string()}}).shown(bare / "Pictures" / "a.png"),
              "~/Pictures/a.png");
}

TEST(DesktopPlayerFilesTest, ANewFileEachTimeAndNoneOfThePlayersReplaced) {
    support::TemporaryFolder folder;
    std::ofstream(folder.path() / "photo.png") << "the player's own";
    // A link left where the next name would be is not written through.
    fs::create_symlink(folder.path() / "elsewhere", folder.path() / "photo-2.png");

    EXPECT_EQ(DesktopPlayerFiles::writeNew(folder.path(), "photo.png", "one"),
              folder.path() / "photo-3.png");
    EXPECT_EQ(DesktopPlayerFiles::writeNew(folder.path(), "photo.png", "two"),
              folder.path() / "photo-4.png");
    EXPECT_EQ(support::readFileContents(folder.path() / "photo.png"), "the player's own");
    EXPECT_EQ(support::readFileContents(folder.path() / "photo-3.png"), "one");
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));
    EXPECT_EQ(DesktopPlayerFiles::writeNew(folder.path() / "gone", "photo.png", "x"), fs::path());
}

TEST(DesktopPlayerFilesTest, APhotoGoesToThePicturesAndACopyToTheDocuments) {
    support::TemporaryFolder home;
    fs::create_directories(home.path() / "Documents");
    DesktopPlayerFiles files(foldersWith({{"HOME", home.path().string()}}));
    std::vector<PlayerFiles::Handed> heard;
    const auto hear = [&heard](const PlayerFiles::Handed& handed) { heard.push_back(handed); };
    files.offer(PlayerFiles::Kind::Photo, "garden.png", "png", hear);
    files.offer(PlayerFiles::Kind::Progress, "progress.purrloft2", "db", hear);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].outcome, PlayerFiles::Outcome::Kept);
    EXPECT_EQ(heard[0].where, "~/Pictures/garden.png");
    EXPECT_EQ(heard[1].where, "~/Documents/progress.purrloft2");
    EXPECT_EQ(support::readFileContents(home.path() / "Documents" / "progress.purrloft2"), "db");
}

}  // namespace
}  // namespace platform
