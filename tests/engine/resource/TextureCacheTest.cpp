#include "engine/render/Texture.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/TestPictures.h"
#include "engine/resource/TextureCache.h"
#include "support/FakeRenderDevice.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() {
        EXPECT_TRUE(
            testing_pictures::writePng(tree.path() / "pics/cat.png", 8, 4, {255, 0, 0, 255}));
        EXPECT_TRUE(
            testing_pictures::writePng(tree.path() / "pics/dog.png", 2, 2, {0, 0, 255, 255}));
        // The file has a PNG signature and nothing after it, so it exists and looks like a PNG but
        // can't be decoded.
        tree.write("pics/broken.png", "\x89PNG\r\n\x1a\n");
    }

    support::TemporaryFolder tree;
    engine::FileUtils files{tree.path()};
    support::FakeRenderDevice device;
    engine::TextureCache cache{files, device};
};

TEST_F(TextureCacheTest, SharesAPictureWhileItIsHeld) {
    const auto first = cache.texture("pics/cat.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelWidth(), 8);
    EXPECT_EQ(first->pixelHeight(), 4);
    EXPECT_EQ(cache.texture("pics/cat.png"), first);
    // A different spelling of the same path must find the same entry.
    EXPECT_EQ(cache.texture("pics/./cat.png"), first);
    EXPECT_EQ(device.texturesCreated(), 1);
    EXPECT_EQ(cache.loadedCount(), 1u);

    const auto other = cache.texture("pics/dog.png");
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.loadedCount(), 2u);
}

TEST_F(TextureCacheTest, FreesAPictureNobodyHoldsAndLoadsItAgainWhenAsked) {
    // The returned pointer is dropped at the end of this statement, which frees the texture.
    cache.texture("pics/cat.png");
    EXPECT_EQ(cache.loadedCount(), 0u);
    EXPECT_TRUE(cache.texture("pics/cat.png"));
    EXPECT_EQ(device.texturesCreated(), 2);
}

// A device that lost its textures (a browser's GL context taken away) uploads them again.
TEST_F(TextureCacheTest, APicturesPixelsCanBeHadAgainFromItsFile) {
    const auto texture = cache.texture("pics/./cat.png");
    ASSERT_TRUE(texture && device.lastPixelSource());
    const std::optional<engine::Image> again = device.lastPixelSource()();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, 8);
    EXPECT_EQ(again->height, 4);
    EXPECT_EQ(again->rgba[0], 255);

    std::filesystem::remove(tree.path() / "pics/cat.png");
    EXPECT_FALSE(device.lastPixelSource()()) << "a picture gone since gives nothing";
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNull) {
    for (const char* path : {"pics/missing.png", "pics/broken.png", "../outside.png"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(cache.texture(path));
    }
    EXPECT_EQ(device.texturesCreated(), 0);
    EXPECT_EQ(cache.loadedCount(), 0u);
}

}  // namespace
