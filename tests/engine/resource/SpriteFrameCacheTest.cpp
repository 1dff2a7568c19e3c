/*
 * Checks how sprite sheets are read into named frames and how long frames and pictures stay
 * loaded. The fixture writes two sheets with their pictures, and the SpriteFrameCache under test
 * obtains textures through a TextureCache on a fake device that counts creations. Frames are
 * looked up by name after their sheet was added. Lifetimes are observed from outside, by holding
 * or dropping a frame pointer and then reading loadedCount and texturesCreated.
 */
#include "engine/render/Texture.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TestPictures.h"
#include "engine/resource/TextureCache.h"
#include "support/FakeRenderDevice.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Both arguments are placed inside dictionaries as they are, so they must be sequences of complete
// key and value elements.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames +
           "</dict>"
           "<key>metadata</key><dict>" +
           metadata + "</dict></dict></plist>";
}

// The tabby frame is trimmed from 14x26 to 10x20, and its offset follows from that: the kept part
// starts at 3,5, so its centre is at 8,15 while the centre of the source is at 7,13. That is 1 to
// the right and 2 down, written as {1,-2} with y pointing up. The calico frame is untrimmed but
// rotated.
const std::string kFormat2 = plist(
    "<key>tabby.png</key><dict>"
    "<key>frame</key><string>{{0,0},{10,20}}</string>"
    "<key>offset</key><string>{1,-2}</string>"
    "<key>rotated</key><false/>"
    "<key>sourceColorRect</key><string>{{3,5},{10,20}}</string>"
    "<key>sourceSize</key><string>{14,26}</string></dict>"
    "<key>calico.png</key><dict>"
    "<key>frame</key><string>{{10,0},{12,6}}</string>"
    "<key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceColorRect</key><string>{{0,0},{12,6}}</string>"
    "<key>sourceSize</key><string>{12,6}</string></dict>",
    "<key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>cats.png</string>"
    "<key>size</key><string>{32,32}</string>");

// Format 3 carries the same facts under other keys, such as textureRect for frame and
// spriteSourceSize for sourceSize, and adds aliases. The sheet is saved in sheets/more, so
// ../pics/dogs.png leads to sheets/pics/dogs.png.
const std::string kFormat3 = plist(
    "<key>pug</key><dict>"
    "<key>aliases</key><array><string>pug_alias</string><string>dog.png</string></array>"
    "<key>spriteOffset</key><string>{0.5,0}</string>"
    "<key>spriteSize</key><string>{8,9}</string>"
    "<key>spriteSourceSize</key><string>{10,10}</string>"
    "<key>textureRect</key><string>{{4,2},{8,9}}</string>"
    "<key>textureRotated</key><true/></dict>",
    "<key>format</key><integer>3</integer>"
    "<key>textureFileName</key><string>../pics/dogs.png</string>"
    "<key>size</key><string>{16,16}</string>");

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs, so tree can be written to.
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor doesn't permit.
    SpriteFrameCacheTest() {
        tree.write("sheets/cats.plist", kFormat2);
        EXPECT_TRUE(testing_pictures::writePng(tree.path() / "sheets/cats.png", 32, 32, {}));
        tree.write("sheets/more/dogs.plist", kFormat3);
        EXPECT_TRUE(testing_pictures::writePng(tree.path() / "sheets/pics/dogs.png", 16, 16, {}));
    }

    // The order of these members matters: each is built from ones declared above it, and
    // destruction runs the other way, so frames goes before the textures and device it refers to.
    support::TemporaryFolder tree;
    engine::FileUtils files{tree.path()};
    support::FakeRenderDevice device;
    engine::TextureCache textures{files, device};
    engine::SpriteFrameCache frames{files, textures};
};

TEST_F(SpriteFrameCacheTest, ReadsFormat2SheetsWithTrimmedAndRotatedFrames) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));

    const auto tabby = frames.spriteFrame("tabby.png");
    ASSERT_TRUE(tabby);
    EXPECT_EQ(tabby->name, "tabby.png");
    EXPECT_EQ(tabby->rect, Rect(0, 0, 10, 20));
    EXPECT_FALSE(tabby->rotated);
    EXPECT_EQ(tabby->offset, Vec2(1, -2));
    EXPECT_EQ(tabby->originalSize, Size(14, 26));
    ASSERT_TRUE(tabby->texture);
    EXPECT_EQ(tabby->texture->pixelWidth(), 32);

    const auto calico = frames.spriteFrame("calico.png");
    ASSERT_TRUE(calico);
    EXPECT_TRUE(calico->rotated);
    // The rectangle of a rotated frame is reported as the sheet writes it, 12 by 6; width and
    // height are not swapped.
    EXPECT_EQ(calico->rect, Rect(10, 0, 12, 6));
    // Both frames point to one texture object, not to two loads of the same picture.
    EXPECT_EQ(calico->texture, tabby->texture);
}

TEST_F(SpriteFrameCacheTest, ReadsFormat3SheetsWithAliasesAndAPictureInAnotherFolder) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/more/dogs.plist"));

    const auto pug = frames.spriteFrame("pug");
    ASSERT_TRUE(pug);
    EXPECT_EQ(pug->rect, Rect(4, 2, 8, 9));
    EXPECT_TRUE(pug->rotated);
    EXPECT_EQ(pug->offset, Vec2(0.5f, 0));
    EXPECT_EQ(pug->originalSize, Size(10, 10));
    EXPECT_EQ(pug->texture->pixelWidth(), 16);
    // An alias leads to the very same frame object, so the comparison is by pointer.
    EXPECT_EQ(frames.spriteFrame("pug_alias"), pug);
    EXPECT_EQ(frames.spriteFrame("dog.png"), pug);
    EXPECT_FALSE(frames.spriteFrame("tabby.png"));
}

TEST_F(SpriteFrameCacheTest, LoadsEachSheetOnce) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));
    // The second call still reports success but must not create another texture.
    EXPECT_EQ(device.texturesCreated(), 1);
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirSheetPictureAlive) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));
    EXPECT_EQ(textures.loadedCount(), 1u);

    auto held = frames.spriteFrame("tabby.png");
    // After clear, held is the last owner left. The picture staying loaded shows that a frame owns
    // its texture, and the drop to 0 after the reset shows that the texture cache does not keep it
    // alive by itself.
    frames.clear();
    EXPECT_FALSE(frames.spriteFrame("tabby.png"));
    EXPECT_EQ(textures.loadedCount(), 1u);
    held.reset();
    EXPECT_EQ(textures.loadedCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsSheetsInUseWhole) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/more/dogs.plist"));
    auto held = frames.spriteFrame("tabby.png");

    // Use is judged for a whole sheet: holding tabby keeps calico too, though nobody holds calico.
    frames.removeUnusedSpriteFrames();
    // The cats are still shown, so calico can still be asked for by name; the dogs are gone.
    EXPECT_EQ(frames.spriteFrame("tabby.png"), held);
    EXPECT_TRUE(frames.spriteFrame("calico.png"));
    EXPECT_FALSE(frames.spriteFrame("pug"));
    EXPECT_FALSE(frames.spriteFrame("pug_alias"));
    EXPECT_EQ(textures.loadedCount(), 1u);

    // The frame has to be released before the second removal, or the cats would count as in use
    // again.
    held.reset();
    frames.removeUnusedSpriteFrames();
    EXPECT_FALSE(frames.spriteFrame("calico.png"));
    EXPECT_EQ(textures.loadedCount(), 0u);

    // A forgotten sheet is read again when asked for.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/more/dogs.plist"));
    EXPECT_TRUE(frames.spriteFrame("dog.png"));
    // One creation for the cats and two for the dogs, whose texture was freed in between.
    EXPECT_EQ(device.texturesCreated(), 3);
}

TEST_F(SpriteFrameCacheTest, ANameTakenOverByALaterSheetStaysWithIt) {
    // This sheet defines tabby.png again. Its picture is 8 pixels wide instead of 32, which tells
    // the two apart once both sheets are added.
    tree.write("sheets/kittens.plist",
               plist("<key>tabby.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                     "<key>sourceSize</key><string>{4,4}</string></dict>",
                     "<key>format</key><integer>2</integer>"
                     "<key>textureFileName</key><string>kittens.png</string>"));
    ASSERT_TRUE(testing_pictures::writePng(tree.path() / "sheets/kittens.png", 8, 8, {}));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/cats.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/kittens.plist"));
    const auto kitten = frames.spriteFrame("tabby.png");
    ASSERT_EQ(kitten->texture->pixelWidth(), 8);

    // The held frame belongs to the kittens, so the cats are unused although they once supplied a
    // tabby.png too. Judging the cats by looking up their names would find the kitten in use and
    // wrongly keep calico.
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.spriteFrame("tabby.png"), kitten);
    EXPECT_FALSE(frames.spriteFrame("calico.png"));
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsAddNothing) {
    tree.write("sheets/nopicture.plist",
               plist("<key>ghost.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                     "</dict>",
                     "<key>format</key><integer>2</integer>"
                     "<key>textureFileName</key><string>ghost.png</string>"));
    // The picture named here does exist, so a missing picture can't be the reason for the refusal.
    tree.write("sheets/format9.plist",
               plist("<key>odd.png</key><dict></dict>",
                     "<key>format</key><integer>9</integer>"
                     "<key>textureFileName</key><string>cats.png</string>"));
    tree.write("sheets/garbage.plist", "not a plist");
    for (const char* sheet : {"sheets/missing.plist", "sheets/nopicture.plist",
                              "sheets/format9.plist", "sheets/garbage.plist"}) {
        SCOPED_TRACE(sheet);
        EXPECT_FALSE(frames.addSpriteFramesWithFile(sheet));
    }
    // A refused sheet must not leave the names of its frames behind.
    EXPECT_FALSE(frames.spriteFrame("ghost.png"));
    EXPECT_FALSE(frames.spriteFrame("odd.png"));
}

}  // namespace
