#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/X11WindowPicture.h"
#include "support/LeakCheckPause.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

constexpr Color4B kClear{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

engine::Image solidImage(int width, int height, Color4B colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        // Appends red, green, blue and alpha for each pixel, the byte order that pixelAt reads
        // back.
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return image;
}

// Rows follow each other from the top, four bytes per pixel. The range is not checked, so x and y
// have to lie inside the picture.
Color4B pixelAt(const engine::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Compares the three colour channels and leaves out alpha. Where a probe must equal the clear
// colour, the tests use EXPECT_EQ on the whole colour instead.
void expectNear(Color4B actual, Color4B expected, int tolerance = 2) {
    SCOPED_TRACE(testing::Message()
                 << "pixel " << int{actual.r} << " " << int{actual.g} << " " << int{actual.b});
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// Corners of an axis-aligned quad showing a whole texture of the given size.
void quadCorners(const Rect& frame, float textureW, float textureH,
                 engine::TexturedVertex (&corners)[4]) {
    // The corners run top-left, top-right, bottom-right, bottom-left, with y growing downwards.
    // Each pairs a frame position with a texture position in pixels, not in fractions of 1.
    corners[0] = {{frame.minX(), frame.minY()}, {0, 0}};
    corners[1] = {{frame.maxX(), frame.minY()}, {textureW, 0}};
    corners[2] = {{frame.maxX(), frame.maxY()}, {textureW, textureH}};
    corners[3] = {{frame.minX(), frame.maxY()}, {0, textureH}};
}

class SdlRenderDeviceTest : public ::testing::Test {
protected:
    // The device is made by the member initialiser below, anew for each test. If that fails, the
    // assertion here keeps the test body from using a null pointer.
    void SetUp() override { ASSERT_TRUE(device); }

    // Draws a frame with `draw` inside it and reads it back.
    template <typename Draw>
    engine::Image frame(Draw draw) {
        // The drawing has to happen between beginFrame and endFrame, and the pixels are read once
        // the frame has ended. If reading fails, the test is marked as failed and gets an empty
        // picture.
        device->beginFrame(kClear);
        draw(*device);
        device->endFrame();
        auto image = device->readPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(engine::Image{});
    }

    void drawWhole(const engine::Texture& texture, const Rect& where, Color4B tint,
                   engine::BlendMode blend = engine::BlendMode::Alpha) {
        // Uses the fixture's device, so it belongs inside a callback passed to frame().
        engine::TexturedVertex corners[4];
        quadCorners(where, static_cast<float>(texture.pixelWidth()),
                    static_cast<float>(texture.pixelHeight()), corners);
        device->drawTexturedQuad(texture, corners, tint, blend);
    }

    void fillFrame(Color4B colour) {
        // The corners repeat the 40 x 30 size of the offscreen frame, so a pixel left clear after
        // this call was cut away by a clip.
        const std::array<Vec2, 4> all{Vec2{0, 0}, Vec2{40, 0}, Vec2{40, 30}, Vec2{0, 30}};
        device->drawConvexPolygon(all, colour);
    }

    std::unique_ptr<engine::SdlRenderDevice> device =
        engine::SdlRenderDevice::createOffscreen(40, 30);
};

TEST_F(SdlRenderDeviceTest, ReadsBackAClearedFrame) {
    EXPECT_EQ(device->frameWidth(), 40);
    EXPECT_EQ(device->frameHeight(), 30);
    const engine::Image image = frame([](engine::RenderDevice&) {});
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    // Every pixel is compared exactly, as nothing is blended or sampled here.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(pixelAt(image, x, y), kClear) << x << "," << y;
    }
}

TEST_F(SdlRenderDeviceTest, TexturedQuadLandsOnItsPixels) {
    const auto red = device->createTexture(solidImage(4, 4, kRed));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->pixelWidth(), 4);
    // The 4 x 4 texture is enlarged to cover x 10 to 20 and y 5 to 15. The probes stay off the
    // edges, where smoothing could mix the colours.
    const engine::Image image = frame([&](auto&) { drawWhole(*red, {10, 5, 10, 10}, kWhite); });
    for (auto [x, y] : {std::pair{11, 6}, {18, 13}, {15, 10}}) {
        SCOPED_TRACE(testing::Message() << "inside " << x << "," << y);
        expectNear(pixelAt(image, x, y), kRed);
    }
    for (auto [x, y] : {std::pair{8, 10}, {21, 10}, {15, 3}, {15, 16}, {0, 0}, {39, 29}}) {
        SCOPED_TRACE(testing::Message() << "outside " << x << "," << y);
        EXPECT_EQ(pixelAt(image, x, y), kClear);
    }
}

TEST_F(SdlRenderDeviceTest, TextureCoordinatesPickThePartShown) {
    // Left half red, right half green, as a sheet holding two frames side by side.
    engine::Image halves = solidImage(4, 2, kRed);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 4 + x) * 4;
            halves.rgba[i] = 0;
            halves.rgba[i + 1] = 255;
        }
    }
    const Color4B green{0, 255, 0, 255};
    const auto texture = device->createTexture(halves);
    ASSERT_TRUE(texture);
    const engine::Image whole = frame([&](auto&) { drawWhole(*texture, {0, 0, 40, 30}, kWhite); });
    // Both probes are far from the middle at x 20, where red and green meet.
    expectNear(pixelAt(whole, 2, 15), kRed);
    expectNear(pixelAt(whole, 37, 15), green);

    const engine::Image rightOnly = frame([&](auto& d) {
        // Texture x runs from 2 to 4, the green half. The centre of frame pixel 1 samples x 2 +
        // 1.5 * 2 / 40 = 2.075, right beside the red half, and must still be green.
        const engine::TexturedVertex corners[4] = {
            {{0, 0}, {2, 0}}, {{40, 0}, {4, 0}}, {{40, 30}, {4, 2}}, {{0, 30}, {2, 2}}};
        d.drawTexturedQuad(*texture, corners, kWhite, engine::BlendMode::Alpha);
    });
    expectNear(pixelAt(rightOnly, 1, 15), green);
    expectNear(pixelAt(rightOnly, 20, 15), green);
    expectNear(pixelAt(rightOnly, 38, 15), green);
}

TEST_F(SdlRenderDeviceTest, QuarterTurnedFramesShowUpright) {
    // A 40 x 30 picture stored turned a quarter clockwise in a 30 x 40 texture: the picture's
    // top half (red) is the texture's left half.
    engine::Image stored = solidImage(30, 40, kRed);
    for (std::size_t i = 0; i < stored.rgba.size(); i += 4) {
        // Dividing by 4 gives the pixel number, and the remainder by 30 its column, so columns 0
        // to 14 stay red and the rest turn green.
        if ((i / 4) % 30 < 15) continue;
        stored.rgba[i] = 0;
        stored.rgba[i + 1] = 255;
    }
    const Color4B green{0, 255, 0, 255};
    const auto texture = device->createTexture(stored);
    ASSERT_TRUE(texture);
    for (Color4B tint : {kWhite, Color4B{255, 255, 255, 128}}) {
        SCOPED_TRACE(testing::Message() << "opacity " << int{tint.a});
        const engine::Image turned = frame([&](auto& d) {
            // The frame's top edge shows texture x 0 from y 40 up to y 0, and its bottom edge
            // shows x 30. Texture columns thus become frame rows, and red lands on top.
            const engine::TexturedVertex corners[4] = {
                {{0, 0}, {0, 40}}, {{40, 0}, {0, 0}}, {{40, 30}, {30, 0}}, {{0, 30}, {30, 40}}};
            d.drawTexturedQuad(*texture, corners, tint, engine::BlendMode::Alpha);
        });
        // At opacity 128 red over blue gives 128 red and 127 blue. A pixel painted twice, for
        // example along a diagonal between two triangles, would come out near (192, 0, 63), which
        // is why the whole area is compared.
        const Color4B top = tint.a == 255 ? kRed : Color4B{128, 0, 127, 255};
        const Color4B bottom = tint.a == 255 ? green : Color4B{0, 128, 127, 255};
        for (int y = 0; y < 30; ++y) {
            // Red and green meet between these two rows, so sampling may mix them there.
            if (y == 14 || y == 15) continue;
            for (int x = 0; x < 40; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                expectNear(pixelAt(turned, x, y), y < 15 ? top : bottom);
                // Stops at the first wrong pixel; a wrong frame could otherwise report more than a
                // thousand.
                if (HasFailure()) return;
            }
        }
    }
}

TEST_F(SdlRenderDeviceTest, FlipsAndHalfTurnsMoveTheCorner) {
    // A 40 x 30 picture, green with a red 10 x 10 top-left corner, drawn over the whole frame.
    engine::Image picture = solidImage(40, 30, {0, 255, 0, 255});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 40 + x) * 4;
            picture.rgba[i] = 255;
            picture.rgba[i + 1] = 0;
        }
    }
    const auto texture = device->createTexture(picture);
    ASSERT_TRUE(texture);
    // The flips keep the frame positions and swap the texture corners, while the half turn keeps
    // the texture corners in order and moves the positions. With "flipped x" the frame's left edge
    // shows texture x 40, so the red corner lands at x 30 to 40, around the probe (35, 4).
    const struct {
        const char* label;
        engine::TexturedVertex corners[4];
        std::pair<int, int> red;
    } cases[] = {
        {"upright",
         {{{0, 0}, {0, 0}}, {{40, 0}, {40, 0}}, {{40, 30}, {40, 30}}, {{0, 30}, {0, 30}}},
         {4, 4}},
        {"flipped x",
         {{{0, 0}, {40, 0}}, {{40, 0}, {0, 0}}, {{40, 30}, {0, 30}}, {{0, 30}, {40, 30}}},
         {35, 4}},
        {"flipped y",
         {{{0, 0}, {0, 30}}, {{40, 0}, {40, 30}}, {{40, 30}, {40, 0}}, {{0, 30}, {0, 0}}},
         {4, 25}},
        {"half turn",
         {{{40, 30}, {0, 0}}, {{0, 30}, {40, 0}}, {{0, 0}, {40, 30}}, {{40, 0}, {0, 30}}},
         {35, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const engine::Image image = frame([&](auto& d) {
            d.drawTexturedQuad(*texture, c.corners, kWhite, engine::BlendMode::Alpha);
        });
        expectNear(pixelAt(image, c.red.first, c.red.second), kRed);
        // One probe in each corner of the frame: the three that are not red have to be green, so a
        // red corner in a second place is noticed too.
        for (auto [x, y] : {std::pair{4, 4}, {35, 4}, {4, 25}, {35, 25}}) {
            if (std::pair{x, y} == c.red) continue;
            expectNear(pixelAt(image, x, y), {0, 255, 0, 255});
        }
    }
}

TEST_F(SdlRenderDeviceTest, TintAndOpacityBlend) {
    const auto white = device->createTexture(solidImage(2, 2, kWhite));
    const auto red = device->createTexture(solidImage(2, 2, kRed));
    ASSERT_TRUE(white && red);
    // The textures are plain pointers; the two owners above live until the end of the test.
    const struct {
        const char* label;
        const engine::Texture* texture;
        Color4B tint;
        engine::BlendMode blend;
        Color4B expected;
    } cases[] = {
        {"tinted", white.get(), {255, 128, 0, 255}, engine::BlendMode::Alpha, {255, 128, 0, 255}},
        {"half opaque",
         white.get(),
         {255, 255, 255, 128},
         engine::BlendMode::Alpha,
         {128, 128, 255, 255}},
        {"transparent", red.get(), {255, 255, 255, 0}, engine::BlendMode::Alpha, kClear},
        {"additive", red.get(), kWhite, engine::BlendMode::Additive, {255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const engine::Image image = frame([&](auto&) {
            drawWhole(*c.texture, {0, 0, 40, 30}, c.tint, c.blend);
        });
        expectNear(pixelAt(image, 20, 15), c.expected);
    }
}

TEST_F(SdlRenderDeviceTest, PolygonsAndLinesFillTheirArea) {
    const Color4B green{0, 200, 0, 255};
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        std::array<Vec2, 3> triangle{Vec2{0, 0}, Vec2{40, 0}, Vec2{0, 30}};
        // Swapping two corners reverses the winding; the polygon has to be filled either way.
        if (!clockwise) std::swap(triangle[1], triangle[2]);
        const engine::Image image = frame([&](auto& d) { d.drawConvexPolygon(triangle, green); });
        expectNear(pixelAt(image, 5, 5), green);
        // The slanted side is where x / 40 + y / 30 = 1. This probe gives 0.85 and lies inside,
        // while (35, 25) gives about 1.7 and lies outside.
        expectNear(pixelAt(image, 30, 3), green);
        EXPECT_EQ(pixelAt(image, 35, 25), kClear);
    }

    const engine::Image translucent = frame([&](auto&) { fillFrame({255, 255, 255, 128}); });
    expectNear(pixelAt(translucent, 20, 15), {128, 128, 255, 255});

    // A width of 4 around y 15 covers y 13 to 17. The line runs from x 5 to 35, so the probes at 2
    // and 38 lie three pixels beyond its ends.
    const engine::Image line = frame([&](auto& d) { d.drawLine({5, 15}, {35, 15}, 4, kRed); });
    expectNear(pixelAt(line, 20, 15), kRed);
    expectNear(pixelAt(line, 20, 14), kRed);
    EXPECT_EQ(pixelAt(line, 20, 20), kClear);
    EXPECT_EQ(pixelAt(line, 2, 15), kClear);
    EXPECT_EQ(pixelAt(line, 38, 15), kClear);
}

TEST_F(SdlRenderDeviceTest, ClipsCutDrawingAndNestedClipsIntersect) {
    const engine::Image single = frame([&](auto& d) {
        d.pushClip({0, 0, 20, 30});
        fillFrame(kRed);
        d.popClip();
    });
    expectNear(pixelAt(single, 10, 10), kRed);
    EXPECT_EQ(pixelAt(single, 30, 10), kClear);

    const engine::Image nested = frame([&](auto& d) {
        d.pushClip({0, 0, 20, 30});
        // The overlap with the outer clip is x 10 to 20 and y 5 to 15. Of the outside probes
        // below, (25, 10) lies in the inner clip only and the other three in the outer one only.
        d.pushClip({10, 5, 25, 10});
        fillFrame(kRed);
        d.popClip();
        d.popClip();
    });
    expectNear(pixelAt(nested, 15, 10), kRed);
    for (auto [x, y] : {std::pair{5, 10}, {25, 10}, {15, 2}, {15, 20}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(pixelAt(nested, x, y), kClear);
    }

    const engine::Image disjoint = frame([&](auto& d) {
        d.pushClip({0, 0, 10, 10});
        // The two clips share no area, so the red fill has to vanish entirely instead of falling
        // back to either clip.
        d.pushClip({20, 20, 10, 10});
        fillFrame(kRed);
        d.popClip();
        // After one pop the outer clip holds again, so green fills its 10 x 10 pixels and nothing
        // else.
        fillFrame({0, 255, 0, 255});
        d.popClip();
    });
    EXPECT_EQ(pixelAt(disjoint, 25, 25), kClear);
    expectNear(pixelAt(disjoint, 5, 5), {0, 255, 0, 255});
    EXPECT_EQ(pixelAt(disjoint, 15, 15), kClear);

    // Pushes and pops were balanced, so a later frame draws without a clip up to its last pixel.
    const engine::Image afterPops = frame([&](auto&) { fillFrame(kRed); });
    expectNear(pixelAt(afterPops, 39, 29), kRed);
}

TEST_F(SdlRenderDeviceTest, EmptyPicturesMakeNoTexture) {
    // A picture without pixels gives null instead of a texture of size 0.
    EXPECT_FALSE(device->createTexture(engine::Image{}));
}

TEST(SdlRenderDeviceLifetimeTest, TexturesMayOutliveTheirDevice) {
    auto device = engine::SdlRenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    auto texture = device->createTexture(solidImage(2, 2, kRed));
    ASSERT_TRUE(texture);
    // The explicit resets fix the order. Left to the end of the scope, the texture would be
    // destroyed first, as it was declared last.
    device.reset();
    EXPECT_EQ(texture->pixelWidth(), 2);
    texture.reset();
}

TEST(SdlRenderDeviceLifetimeTest, ImpossibleOffscreenFramesGiveNull) {
    // A side of zero or less gives null, which callers have to check for.
    EXPECT_FALSE(engine::SdlRenderDevice::createOffscreen(0, 10));
    EXPECT_FALSE(engine::SdlRenderDevice::createOffscreen(-5, -5));
}

// The window draws the same way; the offscreen video driver lets it open without a display.
TEST(SdlRenderDeviceWindowTest, WindowFramesReadBack) {
    // Libraries that SDL's video driver loads and unloads leave a few allocations behind.
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    auto device = engine::SdlRenderDevice::createWindow("test", 48, 32);
    if (!device) GTEST_SKIP() << "no window can be opened here";
    ASSERT_TRUE(device->window());
    // The frame may be larger than the size asked for, so the last pixel is found below from the
    // device's own numbers.
    EXPECT_GE(device->frameWidth(), 48);
    EXPECT_GE(device->frameHeight(), 32);
    const auto red = device->createTexture(solidImage(2, 2, kRed));
    ASSERT_TRUE(red);
    device->beginFrame(kClear);
    engine::TexturedVertex corners[4];
    quadCorners({0, 0, 10, 10}, 2, 2, corners);
    device->drawTexturedQuad(*red, corners, kWhite);
    device->endFrame();
    const auto image = device->readPixels();
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, device->frameWidth());
    expectNear(pixelAt(*image, 5, 5), kRed);
    EXPECT_EQ(pixelAt(*image, device->frameWidth() - 1, device->frameHeight() - 1), kClear);
}

TEST(SdlRenderDeviceWindowTest, AWindowTakesAnIconAndAFrameInMemoryDoesNot) {
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    auto window = engine::SdlRenderDevice::createWindow("test", 48, 32);
    if (!window) GTEST_SKIP() << "no window can be opened here";
    EXPECT_TRUE(window->setWindowIcon(solidImage(16, 16, kRed)));
    auto offscreen = engine::SdlRenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(offscreen);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(offscreen->setWindowIcon(solidImage(16, 16, kRed)));
    // An empty picture is refused even by a real window. Both refusals run while stderr is
    // captured, so anything they print stays out of the test output.
    EXPECT_FALSE(window->setWindowIcon(engine::Image{}));
    ::testing::internal::GetCapturedStderr();
}

// A frame asked for in pixels is that frame, however few or many points the window has: a
// browser's canvas whose points times its density make no whole number of pixels.
TEST(SdlRenderDeviceWindowTest, AFrameAskedForInPixelsHasExactlyThose) {
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    using Resolution = engine::SdlRenderDevice::FrameResolution;
    const struct {
        int points;
        engine::SdlRenderDevice::FramePixels frame;
    } cases[] = {{1, {2, 2}}, {67, {200, 200}}, {30, {17, 31}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        auto device = engine::SdlRenderDevice::createWindow(
            "test", c.points, c.points, Resolution::Fixed, std::nullopt, std::nullopt, c.frame);
        if (!device) GTEST_SKIP() << "no window can be opened here";
        EXPECT_EQ(device->frameWidth(), c.frame.width);
        EXPECT_EQ(device->frameHeight(), c.frame.height);
        device->beginFrame(kClear);
        device->endFrame();
        const auto image = device->readPixels();
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.frame.width);
        EXPECT_EQ(image->height, c.frame.height);
        const engine::Rect viewport = device->letterbox().viewport();
        EXPECT_LE(viewport.size.width, device->letterbox().drawable().width);
        EXPECT_GT(viewport.size.width, 0);
    }
}

// Draws one frame with a red square over the frame's top-left tenth and reads it back.
engine::Image drawRedCorner(engine::SdlRenderDevice& device) {
    const auto red = device.createTexture(solidImage(2, 2, kRed));
    EXPECT_TRUE(red);
    device.beginFrame(kClear);
    // Quads are placed in real pixels, so the frame's width is multiplied by its density: a
    // 40-wide frame at density 2 gives a square of 8 pixels.
    const float side = device.frameWidth() * device.frameDensity() / 10;
    engine::TexturedVertex corners[4];
    quadCorners({0, 0, side, side}, 2, 2, corners);
    // EXPECT_TRUE does not stop the function, so a missing texture is skipped here, and the frame
    // is still ended and read.
    if (red) device.drawTexturedQuad(*red, corners, kWhite);
    device.endFrame();
    return device.readPixels().value_or(engine::Image{});
}

TEST(SdlRenderDeviceWindowTest, AResizedWindowShowsTheFrameLetterboxedAtItsResolution) {
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    using Resolution = engine::SdlRenderDevice::FrameResolution;
    // Both modes get the same window and differ in the size of the picture read back: one follows
    // the viewport, the other keeps the frame's own size.
    for (const Resolution resolution : {Resolution::Drawable, Resolution::Fixed}) {
        const bool followsWindow = resolution == Resolution::Drawable;
        SCOPED_TRACE(followsWindow ? "drawn at the window's resolution" : "at the frame's own");
        auto device = engine::SdlRenderDevice::createWindow("test", 40, 60, resolution);
        if (!device) GTEST_SKIP() << "no window can be opened here";
        const int frameWidth = device->frameWidth();
        const int frameHeight = device->frameHeight();
        SDL_SetWindowSize(device->window(), 400, 120);
        // Lets SDL take in the size change before the device measures its drawable again.
        SDL_PumpEvents();
        device->fitToDrawable();
        // A reference into the device, read after fitToDrawable so that it describes the new
        // window size.
        const engine::Letterbox& box = device->letterbox();
        const float pixelsPerUnit = device->drawablePixelsPerWindowUnit();
        // Window units can hold more than one drawable pixel, so the expected size is scaled. At
        // one pixel per unit, a 40 x 60 frame in 400 x 120 gets the scale min(10, 2) = 2 and a
        // viewport of 80 x 120.
        EXPECT_EQ(box.drawable(), (engine::Size{400 * pixelsPerUnit, 120 * pixelsPerUnit}));
        EXPECT_EQ(box.viewport().size.height, box.drawable().height) << "bars left and right";
        EXPECT_FLOAT_EQ(box.viewport().midX(), box.drawable().width / 2);
        EXPECT_EQ(device->frameWidth(), frameWidth) << "the frame keeps its size";
        EXPECT_EQ(device->frameHeight(), frameHeight);

        const engine::Image image = drawRedCorner(*device);
        const float density = followsWindow ? box.scale() : 1.0f;
        EXPECT_FLOAT_EQ(device->frameDensity(), density);
        ASSERT_EQ(image.width, static_cast<int>(followsWindow ? box.viewport().size.width
                                                              : static_cast<float>(frameWidth)));
        // A twentieth of the width is the middle of the red square, which is a tenth wide: pixel 4
        // of 8 at density 2, or pixel 2 of 4 at density 1.
        const int inside = static_cast<int>(frameWidth * density / 20);
        expectNear(pixelAt(image, inside, inside), kRed);
        EXPECT_EQ(pixelAt(image, image.width - 1, image.height - 1), kClear);
    }
}

// Every pixel the window shows is the frame's where the frame lands, and black in the bars
// beside it (in colour: X keeps no alpha).
void expectWindowShowsFrame(engine::SdlRenderDevice& device) {
    const std::optional<engine::Image> frame = device.readPixels();
    ASSERT_TRUE(frame.has_value());
    const engine::Size drawable = device.letterbox().drawable();
    const engine::Rect& viewport = device.letterbox().viewport();
    const int left = static_cast<int>(viewport.minX());
    const int top = static_cast<int>(viewport.minY());
    const std::optional<engine::Image> shown = X11WindowPicture::read(
        device.window(), static_cast<int>(drawable.width), static_cast<int>(drawable.height));
    ASSERT_TRUE(shown.has_value()) << "the X server gave no picture of the window";
    int differing = 0;
    for (int y = 0; y < shown->height; ++y) {
        for (int x = 0; x < shown->width; ++x) {
            const bool inFrame =
                x >= left && x < left + frame->width && y >= top && y < top + frame->height;
            const Color4B want =
                inFrame ? pixelAt(*frame, x - left, y - top) : Color4B{0, 0, 0, 255};
            const Color4B got = pixelAt(*shown, x, y);
            if (want.r != got.r || want.g != got.g || want.b != got.b) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels the window shows other than the frame's and the bars'";
}

// Draws a frame over the last one with only the rectangle cleared to the colour.
void redrawPart(engine::SdlRenderDevice& device, const engine::PixelRect& part, Color4B colour) {
    ASSERT_TRUE(device.beginFrameOverLast());
    device.clearRect(part, colour);
    device.endFrame();
}

// A window on X shows each frame as drawn: after a whole one, after frames that drew only
// parts again (the first of them after a swap), after the window lost its picture, and once
// widened while it showed parts, all of it between bars. Needs an X display: the
// engine.window_on_x11 test runs it on a virtual one, the others skip it.
TEST(SdlRenderDeviceOnX11Test, TheWindowShowsEachFrameAsDrawn) {
    const char* const driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string_view(driver) != "x11") GTEST_SKIP() << "needs SDL on X";
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    auto device = engine::SdlRenderDevice::createWindow("test", 64, 48);
    ASSERT_TRUE(device);
    const auto red = device->createTexture(solidImage(2, 2, kRed));
    ASSERT_TRUE(red);
    struct Part {
        engine::PixelRect rect;
        Color4B colour;
    };
    const Part parts[] = {{{30, 10, 8, 8}, kRed},
                          {{0, 0, 5, 40}, {0, 255, 0, 255}},
                          {{50, 30, 20, 20}, kWhite},
                          {{10, 12, 30, 3}, {40, 80, 120, 255}}};
    for (const int windowWidth : {64, 100}) {
        SCOPED_TRACE(testing::Message() << "a window " << windowWidth << " wide");
        SDL_SetWindowSize(device->window(), windowWidth, 48);
        SDL_PumpEvents();
        device->fitToDrawable();
        device->beginFrame(kClear);
        engine::TexturedVertex corners[4];
        quadCorners({4, 4, 20, 20}, 2, 2, corners);
        device->drawTexturedQuad(*red, corners, kWhite);
        device->endFrame();
        expectWindowShowsFrame(*device);

        ASSERT_TRUE(X11WindowPicture::paintBlack(device->window()));
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.windowID = SDL_GetWindowID(device->window());
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&exposed);
        SDL_FlushEvent(SDL_WINDOWEVENT);
        redrawPart(*device, {1, 1, 2, 2}, kRed);
        expectWindowShowsFrame(*device);

        for (const Part& part : parts) {
            SCOPED_TRACE(testing::Message() << "a part at " << part.rect.x << "," << part.rect.y);
            redrawPart(*device, part.rect, part.colour);
            expectWindowShowsFrame(*device);
        }
    }
}

}  // namespace
