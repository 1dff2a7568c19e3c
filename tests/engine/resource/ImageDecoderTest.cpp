#include "engine/resource/ImageDecoder.h"
#include "engine/resource/TestPictures.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <png.h>
#include <vector>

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

// A 3 x 2 picture of the given libpng format, written by libpng itself: `samples` are its
// pixels in that format, or palette indices into `palette` (RGBA entries).
std::string encodedPng(png_uint_32 format, const std::vector<png_byte>& samples,
                       const std::vector<png_byte>& palette = {}) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(palette.size() / 4);
    png_alloc_size_t size = 0;
    const void* colormap = palette.empty() ? nullptr : palette.data();
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, colormap)) {
        return {};
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, colormap)) {
        return {};
    }
    return bytes;
}

// The pixels SDL_image reads from the same bytes, converted to RGBA.
std::vector<std::uint8_t> readBySdlImage(const std::string& bytes) {
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!decoded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return {};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// The game's art is mostly palette pictures with transparency, its backgrounds RGB: every colour
// type comes out as the RGBA that SDL_image gives for it.
TEST_F(ImageDecoderTest, EveryColourTypeDecodesToTheRgbaSdlImageReads) {
    const std::vector<png_byte> palette = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 0};
    const struct {
        const char* label;
        std::string bytes;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"palette with transparency",
         encodedPng(PNG_FORMAT_RGBA_COLORMAP, {0, 1, 2, 2, 1, 0}, palette),
         {255, 0,   0, 255, 0, 0, 255, 128, 0,   255, 0, 0,
          0,   255, 0, 0,   0, 0, 255, 128, 255, 0,   0, 255}},
        {"rgb",
         encodedPng(PNG_FORMAT_RGB,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
         {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
          10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255}},
        {"grey",
         encodedPng(PNG_FORMAT_GRAY, {0, 100, 255, 50, 150, 200}),
         {0,  0,  0,  255, 100, 100, 100, 255, 255, 255, 255, 255,
          50, 50, 50, 255, 150, 150, 150, 255, 200, 200, 200, 255}},
        {"grey with alpha",
         encodedPng(PNG_FORMAT_GA, {10, 0, 20, 64, 30, 128, 40, 192, 50, 255, 60, 1}),
         {10, 10, 10, 0,   20, 20, 20, 64,  30, 30, 30, 128,
          40, 40, 40, 192, 50, 50, 50, 255, 60, 60, 60, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.bytes.empty());
        const auto image = engine::ImageDecoder::decode(c.bytes, c.label);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->rgba, c.rgba);
        EXPECT_EQ(image->rgba, readBySdlImage(c.bytes));
    }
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
