#include "engine/resource/ImageDecoder.h"

#include "engine/resource/TestPictures.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_pictures::writePng;

class ImageDecoderTest : public ::testing::Test {
protected:
    ImageDecoderTest() {
        const auto file = folder.path() / "pic.png";
        EXPECT_TRUE(writePng(file, 4, 3, {10, 20, 30, 255}, {{1, 2, 2, 1, {200, 100, 50, 128}}}));
        png = testing_pictures::readBytes(file);
    }

    support::TemporaryFolder folder;
    std::string png;
};

TEST_F(ImageDecoderTest, DecodesPngToRgbaRowsTopToBottom) {
    const auto image = engine::ImageDecoder::decode(png, "pic.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 4);
    ASSERT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 4u * 3u * 4u);
    const auto pixel = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 4 + x) * 4;
        return engine::Color4B{image->rgba[i], image->rgba[i + 1], image->rgba[i + 2],
                               image->rgba[i + 3]};
    };
    EXPECT_EQ(pixel(0, 0), (engine::Color4B{10, 20, 30, 255}));
    EXPECT_EQ(pixel(1, 2), (engine::Color4B{200, 100, 50, 128}));
    EXPECT_EQ(pixel(2, 2), (engine::Color4B{200, 100, 50, 128}));
    EXPECT_EQ(pixel(3, 2), (engine::Color4B{10, 20, 30, 255}));
}

TEST_F(ImageDecoderTest, BrokenBytesGiveNothing) {
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", png.substr(0, 8)},
        {"truncated half way", png.substr(0, png.size() / 2)},
        {"text", "this is not a picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(engine::ImageDecoder::decode(c.bytes, c.label).has_value());
    }
}

}  // namespace
