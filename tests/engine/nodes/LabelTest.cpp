#include "engine/nodes/Label.h"
#include "engine/render/SystemFonts.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/FileContents.h"
#include "support/HeadlessEngine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using engine::Label;
using engine::Size;

constexpr const char* kFont = "fonts/Round.ttf";
constexpr const char* kChineseFont = "fonts/Chinese.ttc";

class LabelTest : public ::testing::Test {
protected:
    LabelTest() : engine_(options()) { scene_ = engine_.runScene(); }

    support::HeadlessEngine::Options options() {
        // The fonts are copied from the system's font directories, so both source files have to be
        // installed where the tests run.
        folder_.write(kFont,
                      support::readFileContents("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        folder_.write(kChineseFont,
                      support::readFileContents("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
        support::HeadlessEngine::Options result;
        result.assetRoot = folder_.path();
        return result;
    }

    // Counts textures made since the device was created, so a test has to compare two readings,
    // not rely on the total.
    int rasterisations() { return engine_.fakeDevice()->texturesCreated(); }

    // Has to stay declared before engine_: the constructor's initialiser calls options(), which
    // writes into this folder while engine_ does not exist yet. Destruction runs in reverse, so
    // the engine goes before its assets.
    support::TemporaryFolder folder_;
    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(LabelTest, SizeIsTheLaidOutTextInPoints) {
    // A system font name the asset tree has no font for draws with the game font.
    folder_.write(engine::kFallbackFontFile, support::readFileContents(folder_.path() / kFont));
    const auto shortLabel = Label::createWithTTF("Cat", kFont, 20);
    const auto longLabel = Label::createWithTTF("Cat and kitten", kFont, 20);
    // The fallback file is a copy of kFont, so this label's size can be compared exactly with that
    // of the first one.
    const auto systemLabel = Label::createWithSystemFont("Cat", "Round Sans", 20);
    ASSERT_TRUE(shortLabel && longLabel && systemLabel);
    EXPECT_GT(shortLabel->contentSize().width, 10);
    EXPECT_GT(longLabel->contentSize().width, 2 * shortLabel->contentSize().width);
    // Height comes from the font's line, not from the letters in it, so two one-line texts of the
    // same font and size agree exactly.
    EXPECT_EQ(longLabel->contentSize().height, shortLabel->contentSize().height);
    // About one line of a 20-point font, whatever the window's density.
    EXPECT_GT(shortLabel->contentSize().height, 18);
    EXPECT_LT(shortLabel->contentSize().height, 30);
    EXPECT_EQ(systemLabel->contentSize(), shortLabel->contentSize());
    EXPECT_EQ(shortLabel->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(*shortLabel->text(), "Cat");
}

TEST_F(LabelTest, ChangingTheTextRelaysItOut) {
    const auto label = Label::createWithTTF("1", kFont, 20);
    ASSERT_TRUE(label);
    const float narrow = label->contentSize().width;
    label->setString("1000000");
    EXPECT_GT(label->contentSize().width, 4 * narrow);
    EXPECT_EQ(label->string(), "1000000");
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidth) {
    // The English text can break at spaces, but the Chinese one has none and must break between
    // characters. Its 13 characters at about 20 points each make some 260 points, which needs
    // three lines of 100.
    for (const char* text :
         {"a cat sat on the warm mat by the door", "一只猫坐在门边温暖的垫子上"}) {
        SCOPED_TRACE(text);
        const auto label = Label::createWithTTF(text, kChineseFont, 20);
        ASSERT_TRUE(label);
        const Size oneLine = label->contentSize();
        label->setMaxLineWidth(100);
        EXPECT_LE(label->contentSize().width, 100);
        // Two lines would reach only about twice the height, so 2.5 demands at least three while
        // leaving room for rounding.
        EXPECT_GE(label->contentSize().height, 2.5f * oneLine.height);
    }
}

TEST_F(LabelTest, FixedDimensionsAreTheContentSize) {
    const auto label =
        Label::createWithTTF("Cat", kFont, 20, {200, 50}, engine::TextHAlignment::Center,
                             engine::TextVAlignment::Center);
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->contentSize().width, 200, 0.5);
    EXPECT_NEAR(label->contentSize().height, 50, 0.5);
    // An empty size lifts the fixed box, and the width falls back from 200 to that of the text
    // itself.
    label->setDimensions({});
    EXPECT_LT(label->contentSize().width, 100);
}

// A device that lost its textures (a browser's GL context taken away) uploads them again: the
// label's text as it was when drawn, though the label has another text now.
TEST_F(LabelTest, ItsPixelsCanBeRasterisedAgain) {
    const auto label = Label::createWithTTF("Meow", kFont, 20);
    ASSERT_TRUE(label);
    const auto source = engine_.fakeDevice()->lastPixelSource();
    ASSERT_TRUE(source);
    const float pixelsPerPoint = engine::Director::get().pixelsPerPoint();
    const Size laidOut = label->contentSize() * pixelsPerPoint;
    label->setString("Purr, purr");
    const std::optional<engine::Image> again = source();
    ASSERT_TRUE(again);
    // The pixels cover the laid-out text, rounded out to whole pixels.
    EXPECT_NEAR(again->width, laidOut.width, 1.0f);
    EXPECT_NEAR(again->height, laidOut.height, 1.0f);
}

TEST_F(LabelTest, RasterisesOnlyWhenTextOrStyleChanges) {
    const auto label = Label::createWithTTF("Meow", kFont, 20);
    ASSERT_TRUE(label);
    scene_->addChild(label);
    const int afterCreation = rasterisations();
    engine_.step(5);
    // These setters repeat values the label already has, so none of them may cost a new texture.
    label->setString("Meow");
    label->setBold(false);
    label->setMaxLineWidth(0);
    engine_.step();
    EXPECT_EQ(rasterisations(), afterCreation);

    label->setString("Purr");
    // Read without a step in between: the setter itself rasterises, which is why the new width is
    // available on the next line.
    EXPECT_EQ(rasterisations(), afterCreation + 1);
    const float regular = label->contentSize().width;
    label->enableBold();
    EXPECT_EQ(rasterisations(), afterCreation + 2);
    EXPECT_GE(label->contentSize().width, regular);
    EXPECT_TRUE(label->style().bold);
    engine_.step(3);
    EXPECT_EQ(rasterisations(), afterCreation + 2);
}

TEST_F(LabelTest, DrawsAtTheWindowsPixelDensityTintedAndFaded) {
    const auto label = Label::createWithTTF("Meow", kFont, 20);
    ASSERT_TRUE(label);
    label->setColor({10, 20, 30});
    label->setOpacity(128);
    label->setPosition({240, 160});
    scene_->addChild(label);
    engine_.step();
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_EQ(calls.size(), 1u);
    const support::DrawCall& call = calls[0];
    EXPECT_EQ(call.colour, (engine::Color4B{10, 20, 30, 128}));
    // One texture pixel per frame pixel: the 540 x 960 frame shows 3 pixels per point. The
    // picture is the text's box rounded up to whole pixels, from its top left corner.
    const float framePixelsWide = call.corners[1].framePixel.x - call.corners[0].framePixel.x;
    EXPECT_NEAR(framePixelsWide, call.corners[1].texturePixel.x, 0.01);
    EXPECT_NEAR(framePixelsWide, 3 * label->contentSize().width, 1);
    const engine::Vec2 centre = engine_.framePixel({240, 160});
    EXPECT_NEAR((call.corners[0].framePixel.x + call.corners[2].framePixel.x) / 2, centre.x, 0.5);
    EXPECT_NEAR((call.corners[0].framePixel.y + call.corners[2].framePixel.y) / 2, centre.y, 0.5);
}

TEST_F(LabelTest, NewPixelDensityRasterisesAgainAtTheSameSize) {
    const auto label = Label::createWithTTF("Meow", kFont, 20);
    ASSERT_TRUE(label);
    scene_->addChild(label);
    engine_.step();
    const int before = rasterisations();
    const Size size = label->contentSize();
    engine_.fakeDevice()->setFrameSize(1080, 1920);
    engine_.step(2);
    EXPECT_EQ(rasterisations(), before + 1);
    // Laid out in points: the same box and lines at every density.
    EXPECT_EQ(label->contentSize(), size);
    const support::DrawCall& call = engine_.fakeDevice()->lastFrame().at(0);
    EXPECT_NEAR(call.corners[1].framePixel.x - call.corners[0].framePixel.x,
                call.corners[1].texturePixel.x, 0.01);
}

TEST_F(LabelTest, EmptyTextIsAnEmptyLabel) {
    const auto label = Label::createWithTTF("", kFont, 20);
    // Empty text still gives a usable label, unlike a font that cannot be opened, which gives
    // null.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    scene_->addChild(label);
    engine_.step();
    EXPECT_TRUE(engine_.fakeDevice()->lastFrame().empty());
    label->setString("Cat");
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, FontThatCannotBeOpenedGivesNothing) {
    folder_.write("fonts/Broken.ttf", "not a font");
    EXPECT_FALSE(Label::createWithTTF("Cat", "fonts/Missing.ttf", 20));
    EXPECT_FALSE(Label::createWithTTF("Cat", "fonts/Broken.ttf", 20));
}

}  // namespace
