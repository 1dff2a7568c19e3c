/*
 * Feeds encoded pictures to the decoder as byte strings and checks the size, the pixels or the
 * refusal that comes back. The pictures are made while the tests run: written to a temporary
 * folder as PNG or JPEG, then read back as bytes, so decoding itself never touches the file. The
 * second argument of decode is only a label here, and does not have to be a file name.
 */
#include "engine/resource/ImageDecoder.h"
#include "engine/resource/TestPictures.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_pictures::writePng;

class ImageDecoderTest : public ::testing::Test {
protected:
    ImageDecoderTest() {
        const auto file = folder.path() / "pic.png";
        // The picture is 4 by 3 in one colour, with a patch 2 wide and 1 high at (1, 2) in
        // another. The patch lies off centre and in the last row, so a picture flipped either way
        // would fail the pixel checks.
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
    // Four bytes per pixel and four pixels per row: (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    // The patch must keep its red of 200 beside an alpha of 128; multiplied by the alpha it would
    // be about 100.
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

TEST_F(ImageDecoderTest, DecodesJpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const auto file = folder.path() / "photo.jpg";
    // The result is stored first so that the surface is freed before the assertion, which would
    // leave the test at once on failure.
    const bool saved = IMG_SaveJPG(surface, file.string().c_str(), 95) == 0;
    SDL_FreeSurface(surface);
    ASSERT_TRUE(saved);

    const auto image = engine::ImageDecoder::decode(testing_pictures::readBytes(file), "photo.jpg");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // JPEG is lossy, so the colours may be off by a little. It has no alpha channel, so the
    // decoder must fill in 255.
    EXPECT_NEAR(image->rgba[0], 200, 8);
    EXPECT_NEAR(image->rgba[1], 40, 8);
    EXPECT_EQ(image->rgba[3], 255);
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

// Returns the encoded bytes, or an empty string if the surface could not be made or saved; the
// caller must check for that.
std::string savedPicture(const std::filesystem::path& file, int width, int height, bool jpeg) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    const int saved = jpeg ? IMG_SaveJPG(surface, file.string().c_str(), 50)
                           : IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    return saved == 0 ? testing_pictures::readBytes(file) : std::string();
}

// A picture larger than any the engine makes is left out before it is decoded: a header can ask
// for gigabytes that decoding would then try to take.
TEST_F(ImageDecoderTest, PicturesBeyondTheBoundsAreLeftOutWithALogLine) {
    // The limit itself is still allowed and one more pixel is not, tested on width and height
    // separately. The other side stays at 8 pixels or fewer, so a refusal can only come from the
    // long side and the surfaces stay small.
    const struct {
        const char* label;
        int width, height;
        bool jpeg;
        bool decoded;
    } cases[] = {
        {"png at the longest side", engine::Image::kLongestSide, 1, false, true},
        {"png one pixel wider", engine::Image::kLongestSide + 1, 1, false, false},
        {"png one pixel higher", 2, engine::Image::kLongestSide + 1, false, false},
        {"jpeg at the longest side", 8, engine::Image::kLongestSide, true, true},
        {"jpeg one pixel wider", engine::Image::kLongestSide + 1, 8, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes = savedPicture(folder.path() / (c.jpeg ? "big.jpg" : "big.png"),
                                               c.width, c.height, c.jpeg);
        // Checked before the capture starts, since a failed assertion leaves the test and would
        // leave stderr captured. Starting late also keeps anything printed while saving out of the
        // log.
        ASSERT_FALSE(bytes.empty());
        ::testing::internal::CaptureStderr();
        const auto image = engine::ImageDecoder::decode(bytes, c.label);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(image.has_value(), c.decoded);
        if (!c.decoded) {
            EXPECT_NE(log.find("more than a picture may have"), std::string::npos) << log;
        }
    }
}

}  // namespace
