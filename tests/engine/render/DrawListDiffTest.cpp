#include "engine/render/DrawListDiff.h"
#include "support/FakeTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A command of a 10-pixel square at x, with the texture given.
DrawCommand quadAt(int x, const Texture& texture) {
    DrawCommand command;
    command.texture = &texture;
    command.textureSerial = texture.serial();
    const float left = static_cast<float>(x);
    command.corners = {TexturedVertex{{left, 0}, {0, 0}}, TexturedVertex{{left + 10, 0}, {10, 0}},
                       TexturedVertex{{left + 10, 10}, {10, 10}},
                       TexturedVertex{{left, 10}, {0, 10}}};
    command.clip = {0, 0, 1000, 100};
    command.bounds = {x - 1, -1, 12, 12};
    return command;
}

// The commands of a row of squares, one every 20 pixels from x = 0.
std::vector<DrawCommand> row(int count, const Texture& texture) {
    std::vector<DrawCommand> commands;
    for (int i = 0; i < count; ++i) commands.push_back(quadAt(i * 20, texture));
    return commands;
}

TEST(DrawListDiffTest, OnlyWhatChangedIsMarked) {
    const support::FakeTexture picture(10, 10);
    const support::FakeTexture other(10, 10);
    struct Case {
        std::string name;
        std::vector<DrawCommand> after;
        std::vector<PixelRect> marked;
    };
    std::vector<Case> cases;
    cases.push_back({"the same list", row(5, picture), {}});
    {
        auto after = row(5, picture);
        after[2] = quadAt(45, picture);
        // The old and the new place, overlapping, as one box.
        cases.push_back({"one moved", after, {{39, -1, 17, 12}}});
    }
    {
        auto after = row(5, picture);
        after[1].colour = {255, 255, 255, 128};
        cases.push_back({"one faded", after, {{19, -1, 12, 12}}});
    }
    {
        auto after = row(5, picture);
        after[3] = quadAt(60, other);
        cases.push_back({"another picture in the same place", after, {{59, -1, 12, 12}}});
    }
    {
        auto after = row(5, picture);
        after.erase(after.begin() + 1);
        cases.push_back({"one removed", after, {{19, -1, 12, 12}}});
    }
    {
        auto after = row(5, picture);
        after.insert(after.begin() + 2, quadAt(500, other));
        cases.push_back({"one added", after, {{499, -1, 12, 12}}});
    }
    {
        auto after = row(5, picture);
        after[4].clip = {0, 0, 50, 100};
        cases.push_back({"one clipped", after, {{79, -1, 12, 12}}});
    }
    const std::vector<DrawCommand> before = row(5, picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawListDiff::changedRegion(before, c.after).rectangles(), c.marked);
    }
}

TEST(DrawListDiffTest, ATextureMadeWhereAFreedOneWasIsAnotherPicture) {
    DrawCommand before;
    {
        const support::FakeTexture label(10, 10);
        before = quadAt(0, label);
    }
    const support::FakeTexture relaidLabel(10, 10);
    const DrawCommand after = quadAt(0, relaidLabel);
    EXPECT_FALSE(DrawListDiff::changedRegion({before}, {after}).empty());
}

TEST(RedrawRegionTest, OverlappingRectanglesMergeAndManyBecomeOne) {
    RedrawRegion region;
    region.add({0, 0, 10, 10});
    region.add({5, 5, 10, 10});
    region.add({100, 100, 10, 10});
    region.add({});
    EXPECT_EQ(region.rectangles(), (std::vector<PixelRect>{{0, 0, 15, 15}, {100, 100, 10, 10}}));
    EXPECT_EQ(region.area(), 325);

    RedrawRegion scattered;
    for (int i = 0; i <= static_cast<int>(RedrawRegion::kMostRectangles); ++i) {
        scattered.add({i * 100, 0, 10, 10});
    }
    const int last = static_cast<int>(RedrawRegion::kMostRectangles) * 100;
    EXPECT_EQ(scattered.rectangles(), (std::vector<PixelRect>{{0, 0, last + 10, 10}}));
}

}  // namespace
}  // namespace engine
