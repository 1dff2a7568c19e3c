/*
 * Checks that files are read only from inside one folder tree, however the path is written. The
 * fixture lays out the tree, its neighbours and the links between them, then each test asks a
 * FileUtils rooted at the tree to read or resolve a relative path. A refused path and a missing
 * file look the same to the caller: an empty optional.
 */
#include "engine/resource/FileUtils.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A tree with a sibling folder whose name starts like the tree's, and links in and out.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest() {
        folder.write("tree/a.txt", "alpha");
        folder.write("tree/sub/b.txt", "beta");
        folder.write("tree-other/c.txt", "gamma");
        folder.write("outside/secret.txt", "secret");
        fs::create_directory_symlink(folder.path() / "outside", folder.path() / "tree/link_out");
        fs::create_directory_symlink(folder.path() / "tree/sub", folder.path() / "tree/link_in");
        fs::create_symlink(folder.path() / "outside/secret.txt", folder.path() / "tree/file_out");
    }

    support::TemporaryFolder folder;
    engine::FileUtils files{folder.path() / "tree"};
};

struct PathCase {
    const char* path;
    const char* contents;  // null: refused or missing
};

TEST_F(FileUtilsTest, ReadsInsideTheTreeAndRefusesEverythingElse) {
    // Kept in a variable because PathCase stores only a pointer, which must stay valid until the
    // loop is done.
    const std::string absoluteInside = (folder.path() / "tree/a.txt").string();
    // What counts is where a path ends up: "sub/../a.txt" climbs but stays inside, while
    // "link_out/secret.txt" has no ".." and still leaves. The tree-other case would get past a
    // plain comparison of leading text, since "tree-other" begins with "tree".
    const PathCase cases[] = {
        {"a.txt", "alpha"},
        {"sub/b.txt", "beta"},
        {"./sub/b.txt", "beta"},
        {"sub/../a.txt", "alpha"},
        {"link_in/b.txt", "beta"},
        {"../outside/secret.txt", nullptr},
        {"../tree-other/c.txt", nullptr},
        {"sub/../../outside/secret.txt", nullptr},
        {"link_out/secret.txt", nullptr},
        {"file_out", nullptr},
        {"/etc/passwd", nullptr},
        {absoluteInside.c_str(), nullptr},
        {"missing.txt", nullptr},
        {"sub", nullptr},
        {"", nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        const auto read = files.readFile(c.path);
        if (c.contents) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, c.contents);
            EXPECT_TRUE(files.isFile(c.path));
        } else {
            EXPECT_FALSE(read.has_value());
            EXPECT_FALSE(files.resolve(c.path).has_value());
        }
    }
}

TEST_F(FileUtilsTest, ResolvesToAFullPathInsideTheTree) {
    const auto resolved = files.resolve("sub/b.txt");
    ASSERT_TRUE(resolved.has_value());
    // The expected path is made canonical too, as the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(*resolved, fs::weakly_canonical(folder.path() / "tree/sub/b.txt"));
}

TEST_F(FileUtilsTest, ReadsBinaryFilesWhole) {
    // The length is given because the fifth byte is zero; without it the string would end after
    // four bytes.
    const std::string bytes("\x89PNG\0\r\n\x1a\n", 9);
    folder.write("tree/bin.dat", bytes);
    EXPECT_EQ(files.readFile("bin.dat"), bytes);
}

}  // namespace
