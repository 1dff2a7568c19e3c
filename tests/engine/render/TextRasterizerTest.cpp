#include "engine/render/SystemFonts.h"
#include "engine/render/TextRasterizer.h"
#include "engine/resource/FileUtils.h"
#include "support/Ink.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

using support::Ink;
using support::inkOf;

class TextRasterizerTest : public ::testing::Test {
protected:
    TextRasterizerTest() {
        fs::create_directories(tree.path() / "fonts");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      tree.path() / "fonts/Sans.TTF");
        fs::copy_file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                      tree.path() / "fonts/wqy.ttc");
    }

    // A failed drawing is recorded with EXPECT, which does not stop the test, and a default Image
    // is returned so the caller can go on. Use this only where an image must come back.
    engine::Image draw(const engine::TextStyle& style, std::string_view text, float ppp = 1) {
        auto image = rasterizer.rasterize(style, text, ppp);
        EXPECT_TRUE(image.has_value()) << text;
        return image.value_or(engine::Image{});
    }

    static engine::TextStyle sans(float size = 20) {
        engine::TextStyle style;
        style.font = "fonts/Sans.TTF";
        style.size = size;
        return style;
    }

    support::TemporaryFolder tree;
    engine::FileUtils files{tree.path()};
    engine::TextRasterizer rasterizer{
        [this](std::string_view font) { return files.resolve(font); }};
};

TEST_F(TextRasterizerTest, ImageGrowsWithTheTextAndHoldsWhiteGlyphs) {
    const engine::Image shortText = draw(sans(), "Cat");
    const engine::Image longText = draw(sans(), "Cat collector");
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, shortText.height);
    EXPECT_GT(inkOf(shortText).pixels, 0);
    // The colour bytes must be white in every pixel, inked or not; the shape of the glyphs is held
    // by the alpha alone, which is why inkOf looks nowhere else.
    for (std::size_t i = 0; i < longText.rgba.size(); i += 4) {
        ASSERT_EQ(longText.rgba[i], 255);
        ASSERT_EQ(longText.rgba[i + 1], 255);
        ASSERT_EQ(longText.rgba[i + 2], 255);
    }
}

TEST_F(TextRasterizerTest, PixelDensityScalesTheImage) {
    const engine::Image atOne = draw(sans(), "Kitten", 1);
    const engine::Image atThree = draw(sans(), "Kitten", 3);
    // The sizes are whole pixels, so a rounding of up to one pixel at density 1 grows to three
    // when multiplied by 3. The margin of 6 leaves room for that and for the rounding of the
    // larger image.
    EXPECT_NEAR(atThree.width, atOne.width * 3, 6);
    EXPECT_NEAR(atThree.height, atOne.height * 3, 6);
}

// One font serves every size: going back to a size draws exactly what it drew before.
TEST_F(TextRasterizerTest, SwitchingSizesAndBackDrawsTheSameImage) {
    // With size 20, the densities 2, 5, 1 and 2 ask for glyphs of 40, 100, 20 and 40 pixels, and
    // the second drawing also turns bold off. Any size or weight left over from the drawings in
    // between would show in the last image.
    engine::TextStyle bold = sans();
    bold.bold = true;
    const engine::Image first = draw(bold, "Kitten", 2);
    draw(sans(), "Kitten", 5);
    draw(bold, "Kitten", 1);
    const engine::Image again = draw(bold, "Kitten", 2);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.rgba, first.rgba);
}

TEST_F(TextRasterizerTest, WrappingAndNewlinesAddLines) {
    const engine::Image oneLine = draw(sans(), "the quick brown fox jumps over");
    engine::TextStyle narrow = sans();
    // At density 1 this limit can be compared directly with the image's width in pixels.
    narrow.maxLineWidth = 80;
    const engine::Image wrapped = draw(narrow, "the quick brown fox jumps over");
    EXPECT_GE(wrapped.height, oneLine.height * 3);
    EXPECT_LE(wrapped.width, 80);

    const engine::Image twoLines = draw(sans(), "top\nbottom");
    // The empty line between the two newlines must take up height of its own.
    const engine::Image threeLines = draw(sans(), "top\n\nbottom");
    EXPECT_GT(twoLines.height, oneLine.height);
    EXPECT_GT(threeLines.height, twoLines.height);
    // Lines are stacked, so the width follows the longest line and not the whole text.
    EXPECT_LT(twoLines.width, draw(sans(), "top bottom").width);
}

// There is no space to break at, so the word itself has to be split; leaving it whole would
// overrun the limit of 40.
TEST_F(TextRasterizerTest, AWordLongerThanTheLineBreaksAnywhere) {
    engine::TextStyle narrow = sans();
    narrow.maxLineWidth = 40;
    const engine::Image single = draw(sans(), "Supercalifragilistic");
    const engine::Image broken = draw(narrow, "Supercalifragilistic");
    EXPECT_LE(broken.width, 40);
    EXPECT_GE(broken.height, single.height * 3);
}

TEST_F(TextRasterizerTest, ChineseTextDrawsAndBreaksBetweenCharacters) {
    engine::TextStyle chinese;
    chinese.font = "fonts/wqy.ttc";
    chinese.size = 20;
    const engine::Image line = draw(chinese, "小猫喜欢吃鱼和虾");
    EXPECT_GT(inkOf(line).pixels, 100);

    // The text has eight characters and no spaces. At 20 pixels each, three take 60 of the 70
    // pixels and a fourth would need 80, so a width above 40 shows that lines are not broken after
    // only two.
    chinese.maxLineWidth = 70;
    const engine::Image wrapped = draw(chinese, "小猫喜欢吃鱼和虾");
    EXPECT_LE(wrapped.width, 70);
    EXPECT_GT(wrapped.width, 40);  // three characters of 20 pixels fit on a line
    EXPECT_GE(wrapped.height, line.height * 2);
}

// Quotes and brackets stay with the words they enclose: a line never ends with an opening one
// nor begins with a closing one, in Chinese text as in "寓意'记住我'，‘把我带走’。". Each case
// is wrapped at the width of its first line as greedy breaking would fill it, and must break
// where the explicit newline says.
TEST_F(TextRasterizerTest, ChineseQuotesStayWithTheirWords) {
    // The width of greedyFirstLine becomes the limit for text, and expected is drawn with no limit
    // at all, so its only break is the newline written in it.
    struct Case {
        const char* text;
        const char* greedyFirstLine;
        const char* expected;
    };
    // In the first case the opening quote just fits on the first line but must move down to join
    // the word after it. In the fourth the limit holds three characters and the closing quote does
    // not fit; it may not start a line alone, so the character before it goes down too.
    const Case cases[] = {
        {"猫猫‘鱼鱼", "猫猫‘", "猫猫\n‘鱼鱼"},    {"猫猫“鱼鱼", "猫猫“", "猫猫\n“鱼鱼"},
        {"猫猫（鱼鱼", "猫猫（", "猫猫\n（鱼鱼"}, {"猫猫鱼’", "猫猫鱼", "猫猫\n鱼’"},
        {"猫猫鱼”", "猫猫鱼", "猫猫\n鱼”"},
    };
    engine::TextStyle chinese;
    chinese.font = "fonts/wqy.ttc";
    chinese.size = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextStyle narrow = chinese;
        narrow.maxLineWidth = static_cast<float>(draw(chinese, c.greedyFirstLine).width);
        const engine::Image wrapped = draw(narrow, c.text);
        const engine::Image expected = draw(chinese, c.expected);
        EXPECT_EQ(wrapped.width, expected.width);
        ASSERT_EQ(wrapped.height, expected.height);
        // Comparing inside EXPECT_TRUE keeps the pixel bytes out of the failure message.
        EXPECT_TRUE(wrapped.rgba == expected.rgba);
    }
}

// Lines break by the text's measure in points, so a text breaks into the same lines at every
// pixel density, and each line is drawn within the width it was laid out for: in a box wider
// than the lines wrap at (text kept clear of something over the box's edge) as in a box of
// their width, for Latin and Chinese text, regular and bold.
TEST_F(TextRasterizerTest, EveryDensityDrawsTheSameLinesWithinTheirWidth) {
    const char* texts[] = {
        "Tiramisu: 1 eggs, 6 white sugar, 2 chocolate, baked. Meaning 'remember me'.",
        "提拉米苏：1个鸡蛋，6份白糖，2份巧克力，烘焙。寓意'记住我'，‘把我带走’。",
    };
    const float densities[] = {1, 1.5f, 2, 2.25f, 3, 4.2667f, 6, 7.9125f};
    for (const char* font : {"fonts/Sans.TTF", "fonts/wqy.ttc"}) {
        for (const bool bold : {false, true}) {
            for (const char* text : texts) {
                engine::TextStyle style;
                style.font = font;
                style.size = 9;
                style.bold = bold;
                style.dimensions = {100, 70};
                style.maxLineWidth = 96.5f;
                SCOPED_TRACE(testing::Message() << font << (bold ? " bold " : " ") << text);
                const auto layout = rasterizer.layOut(style, text);
                ASSERT_TRUE(layout);
                EXPECT_GE(layout->lines.size(), 3u);
                for (const auto& line : layout->lines) EXPECT_LE(line.width, 96.5f);
                for (const float density : densities) {
                    SCOPED_TRACE(density);
                    const auto image = rasterizer.rasterize(style, *layout, density);
                    ASSERT_TRUE(image);
                    EXPECT_EQ(image->width, static_cast<int>(std::lround(100 * density)));
                    const Ink ink = inkOf(*image);
                    EXPECT_LT(ink.right, 96.5f * density);
                    // Every line is drawn: the ink goes down to the last one.
                    EXPECT_GT(ink.bottom,
                              layout->textHeight() * density - layout->lineHeight * density);
                }
            }
        }
    }
}

// What the layout measures grows exactly with the size, and a text without a box takes the
// box of its widest line in points whatever the density draws it at.
TEST_F(TextRasterizerTest, MeasuresGrowInProportionToTheSize) {
    const auto small = rasterizer.layOut(sans(9), "Cats nap in the sun");
    const auto large = rasterizer.layOut(sans(27), "Cats nap in the sun");
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(large->size.width, 3 * small->size.width, 1e-3);
    EXPECT_NEAR(large->size.height, 3 * small->size.height, 1e-3);
    for (const float density : {1.0f, 3.0f, 7.9125f}) {
        const engine::Image image = draw(sans(9), "Cats nap in the sun", density);
        EXPECT_EQ(image.width, static_cast<int>(std::ceil(small->size.width * density - 1e-3f)));
    }
}

// A text that may shrink does so only as far as it must: until no word breaks, it takes no
// more than its lines, and it fits its box; without leave to shrink it keeps its size and says
// it does not fit.
TEST_F(TextRasterizerTest, ShrinksOnlyWhereAllowedAndOnlyAsFarAsItMust) {
    struct Case {
        const char* label;
        const char* text;
        engine::Size box;
        int maxLines;
        float minSize;
        float expectedSize;  // 0: smaller than the style's size, more than the smallest
        std::size_t expectedLines;
        bool fits;
    };
    const Case cases[] = {
        {"fits as it is", "a cat", {100, 0}, 0, 6, 20, 1, true},
        {"no leave to shrink", "Supercalifragilistic", {100, 0}, 0, 0, 20, 2, false},
        {"a long word shrinks", "Supercalifragilistic", {100, 0}, 0, 6, 0, 1, true},
        {"even the smallest size is too large",
         "Supercalifragilistic",
         {100, 0},
         0,
         18,
         18,
         2,
         false},
        {"lines wrap before it shrinks", "a cat and a kitten", {100, 0}, 2, 6, 20, 2, true},
        {"too many lines", "a cat and a kitten and a dog", {100, 0}, 2, 6, 0, 2, true},
        {"too high for the box", "a cat and a kitten and a dog", {100, 50}, 0, 6, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::TextStyle style = sans(20);
        style.dimensions = c.box;
        style.maxLines = c.maxLines;
        style.minSize = c.minSize;
        const auto layout = rasterizer.layOut(style, c.text);
        ASSERT_TRUE(layout);
        if (c.expectedSize > 0) {
            EXPECT_EQ(layout->fontSize, c.expectedSize);
        } else {
            EXPECT_LT(layout->fontSize, 20);
            EXPECT_GT(layout->fontSize, c.minSize);
            // A quarter point larger would not fit.
            engine::TextStyle larger = style;
            larger.size = layout->fontSize + 0.25f;
            larger.minSize = 0;
            EXPECT_FALSE(rasterizer.layOut(larger, c.text)->fits);
        }
        EXPECT_EQ(layout->lines.size(), c.expectedLines);
        EXPECT_EQ(layout->fits, c.fits);
        for (const auto& line : layout->lines) EXPECT_LE(line.width, 100);
    }
}

TEST_F(TextRasterizerTest, BoldIsWiderThanRegular) {
    engine::TextStyle bold = sans();
    bold.bold = true;
    const engine::Image regular = draw(sans(), "Whiskers");
    const engine::Image heavy = draw(bold, "Whiskers");
    EXPECT_GT(heavy.width, regular.width);
    EXPECT_GT(inkOf(heavy).pixels, inkOf(regular).pixels);
    // Drawn once more after the bold text, to show that bold does not carry over to the next
    // regular drawing.
    EXPECT_EQ(draw(sans(), "Whiskers").width, regular.width);
}

// A system font name draws as the font of the asset tree that stands in for it: a listed name
// with its own face, which is bold already and so is not made bolder, any other name with the
// game font, said once on the log.
TEST_F(TextRasterizerTest, SystemFontNamesDrawWithFontsOfTheAssetTree) {
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                  tree.path() / "fonts/SansBold.ttf");
    // Copied here and not in the fixture, because MissingFontGivesNothing needs a tree without the
    // fallback font.
    fs::copy_file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                  tree.path() / engine::kFallbackFontFile);
    // The first two fields are the style asked for; file and fileBold describe the style, naming a
    // font file directly, that must give the same pixels.
    struct Case {
        const char* name;
        bool bold;
        std::string_view file;
        bool fileBold;
    };
    // Helvetica expects the same file with bold off whether or not bold was asked for, so both
    // cases give one picture. Marker Felt uses the fallback font, which is not bold in itself, so
    // there the bold flag is kept.
    const Case cases[] = {
        {"Helvetica", true, "fonts/SansBold.ttf", false},
        {"Helvetica", false, "fonts/SansBold.ttf", false},
        {"Marker Felt", true, engine::kFallbackFontFile, true},
        {"Arial", false, engine::kFallbackFontFile, false},
    };
    ::testing::internal::CaptureStderr();
    // The capture spans the whole loop, so the log gathers what all the cases say and repeats can
    // be found in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.bold ? " bold" : ""));
        engine::TextStyle system;
        system.font = c.name;
        system.size = 16;
        system.bold = c.bold;
        engine::TextStyle file = system;
        file.font = std::string(c.file);
        file.bold = c.fileBold;
        const engine::Image drawn = draw(system, "+1234 Meow");
        const engine::Image expected = draw(file, "+1234 Meow");
        EXPECT_GT(inkOf(drawn).pixels, 0);
        EXPECT_EQ(drawn.width, expected.width);
        ASSERT_EQ(drawn.height, expected.height);
        EXPECT_TRUE(drawn.rgba == expected.rgba);
        // A second drawing under the same name, with other text, gives the log line a chance to
        // appear again.
        draw(system, "Purr");
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* unknown : {"\"Marker Felt\"", "\"Arial\""}) {
        SCOPED_TRACE(unknown);
        // The search includes the quotation marks around the name. Searching again from one
        // character past the first match must find nothing, which proves the name was logged
        // exactly once.
        const auto first = log.find(unknown);
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(unknown, first + 1), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("Helvetica"), std::string::npos) << log;
}

TEST_F(TextRasterizerTest, MissingFontGivesNothing) {
    // The tree has neither the face that stands in for Helvetica nor the game font.
    for (const char* font : {"fonts/Missing.ttf", "../fonts/Sans.TTF", "/usr/share/fonts/x.ttf",
                             "Helvetica", "Marker Felt"}) {
        // Besides a file that is absent, the paths try to leave the tree by climbing and by an
        // absolute path. The rasterizer is called directly because draw() would count the missing
        // image as a failure.
        SCOPED_TRACE(font);
        engine::TextStyle style = sans();
        style.font = font;
        EXPECT_FALSE(rasterizer.rasterize(style, "Meow", 1).has_value());
    }
}

TEST_F(TextRasterizerTest, FixedDimensionsSetTheSizeAndAlignTheText) {
    struct Case {
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        const char* label;
    };
    const Case cases[] = {
        {engine::TextHAlignment::Left, engine::TextVAlignment::Top, "left top"},
        {engine::TextHAlignment::Center, engine::TextVAlignment::Center, "centre"},
        {engine::TextHAlignment::Right, engine::TextVAlignment::Bottom, "right bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::TextStyle boxed = sans(10);
        // Dimensions are scaled by the density: 100 by 40 at density 2 gives 200 by 80 pixels,
        // whatever the text needs.
        boxed.dimensions = {100, 40};
        boxed.hAlignment = c.h;
        boxed.vAlignment = c.v;
        const engine::Image image = draw(boxed, "Hi", 2);
        ASSERT_EQ(image.width, 200);
        ASSERT_EQ(image.height, 80);
        const Ink ink = inkOf(image);
        ASSERT_GT(ink.pixels, 0);
        // Each gap counts the empty columns or rows on one side: ink reaching column 199 of 200
        // leaves a right gap of 200 - 1 - 199 = 0. The vertical margins are wider because a line
        // keeps room above and below its glyphs, and "Hi" has nothing below the baseline.
        const int leftGap = ink.left;
        const int rightGap = image.width - 1 - ink.right;
        const int topGap = ink.top;
        const int bottomGap = image.height - 1 - ink.bottom;
        switch (c.h) {
            case engine::TextHAlignment::Left:
                EXPECT_LT(leftGap, 5);
                break;
            case engine::TextHAlignment::Center:
                EXPECT_NEAR(leftGap, rightGap, 5);
                break;
            case engine::TextHAlignment::Right:
                EXPECT_LT(rightGap, 5);
                break;
        }
        switch (c.v) {
            case engine::TextVAlignment::Top:
                EXPECT_LT(topGap, 10);
                break;
            case engine::TextVAlignment::Center:
                EXPECT_NEAR(topGap, bottomGap, 8);
                break;
            case engine::TextVAlignment::Bottom:
                EXPECT_LT(bottomGap, 10);
                break;
        }
    }
}

TEST_F(TextRasterizerTest, FixedWidthWrapsAndAlignsEachLine) {
    engine::TextStyle boxed = sans(10);
    // A height of 0 leaves the height to the wrapped lines, while the width stays fixed at 60.
    boxed.dimensions = {60, 0};
    boxed.hAlignment = engine::TextHAlignment::Right;
    const engine::Image image = draw(boxed, "a cat and a kitten", 1);
    EXPECT_EQ(image.width, 60);
    EXPECT_GT(image.height, draw(sans(10), "a cat").height);
    EXPECT_GT(inkOf(image).right, 50);
}

TEST_F(TextRasterizerTest, BrokenUtf8DoesNotStopTheRest) {
    engine::TextStyle narrow = sans();
    narrow.maxLineWidth = 60;
    // The bytes ff and fe never occur in UTF-8, e5 b0 lacks the last byte of a three-byte
    // character, and c3 at the end lacks its second. The space after \xfe is needed: without it
    // the f of "food" would be read as part of the escape.
    for (const char* text : {"cat \xff\xfe food", "\xe5\xb0", "tail \xc3"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(rasterizer.rasterize(narrow, text, 1).has_value());
    }
}

TEST_F(TextRasterizerTest, EmptyTextIsSizedToTheDimensions) {
    engine::TextStyle boxed = sans();
    boxed.dimensions = {30, 10};
    // Even without text the box sets the size, 30 by 10 at density 2 giving 60 by 20 clear pixels.
    // Without dimensions the result is an empty image, which still counts as an image and not as a
    // failure.
    const engine::Image image = draw(boxed, "", 2);
    EXPECT_EQ(image.width, 60);
    EXPECT_EQ(image.height, 20);
    EXPECT_EQ(inkOf(image).pixels, 0);
    EXPECT_TRUE(draw(sans(), "").empty());
}

// A text table can hold a value of a megabyte: its picture, one line wide or many lines high, is
// more than can be made, and the label is left out rather than the game asking for gigabytes.
TEST_F(TextRasterizerTest, TextTooLargeForAPictureGivesNothingWithALogLine) {
    // Unwrapped, this is a single line of 200,000 letters; wrapped, it is thousands of lines,
    // 5,000 if 40 letters fit on each. The two styles thus overrun the width and the height in
    // turn.
    const std::string huge(200'000, 'x');
    engine::TextStyle wrapped = sans();
    wrapped.maxLineWidth = 400;
    for (const engine::TextStyle& style : {sans(), wrapped}) {
        SCOPED_TRACE(style.maxLineWidth);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(rasterizer.rasterize(style, huge, 1).has_value());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("more than can be made"), std::string::npos) << log;
    }
    // The text is empty here, so the dimensions alone must be enough for a refusal. The last check
    // keeps the limit from being so tight that an ordinary long line is refused.
    engine::TextStyle vast = sans();
    vast.dimensions = {100000, 10};
    EXPECT_FALSE(rasterizer.rasterize(vast, "", 1).has_value());
    EXPECT_TRUE(rasterizer.rasterize(sans(), std::string(200, 'x'), 1).has_value());
}

}  // namespace
