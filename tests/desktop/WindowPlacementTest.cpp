#include "desktop/WindowPlacement.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <vector>

namespace desktop {
namespace {

using Rect = WindowPlacement::Rect;

}  // namespace

// gtest shows a place by this instead of its bytes.
void PrintTo(const WindowPlacement::Rect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at " << r.x << ", " << r.y;
}

namespace {

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(WindowPlacement, TheFirstWindowIsAsLargeAsTheUsableAreaHoldsAtTheFramesShape) {
    const struct {
        const char* screen;
        Rect usable;
        Rect window;
    } cases[] = {
        // A laptop with a panel along the top.
        {"1366 x 768, a 27-point panel", {0, 27, 1366, 741}, {486, 67, 394, 701}},
        {"1280 x 1024", {0, 0, 1280, 1024}, {363, 40, 554, 984}},
        // A dock along the bottom.
        {"1920 x 1080, a 48-point dock", {0, 0, 1920, 1032}, {681, 40, 558, 992}},
        // The second of two screens side by side.
        {"a 2560 x 1440 screen right of another", {1920, 0, 2560, 1440}, {2806, 40, 788, 1400}},
        // Too small for the smallest window: that one, at the area's corner below the bar.
        {"640 x 480", {0, 0, 640, 480}, {185, 40, 270, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const Rect window = WindowPlacement::first(c.usable, 540, 960);
        EXPECT_EQ(window, c.window);
        EXPECT_NEAR(window.width * 16.0 / window.height, 9, 0.05) << "9:16";
        if (c.usable.height >= WindowPlacement::kSmallestHeight + WindowPlacement::kTitleBarRoom) {
            EXPECT_TRUE(inside(window, c.usable));
            EXPECT_GE(window.y - c.usable.y, WindowPlacement::kTitleBarRoom);
        }
    }
}

TEST(WindowPlacement, ItIsNeverSmallerThanTheGameIsUsableAt) {
    EXPECT_EQ(WindowPlacement::smallest(540, 960), (Rect{0, 0, 270, 480}));
    EXPECT_EQ(WindowPlacement::smallest(720, 1280), (Rect{0, 0, 270, 480}));
}

TEST(WindowPlacement, AWindowLeftWhereItStillFitsAScreenOpensThereAgain) {
    const std::vector<Rect> screens{{0, 27, 1366, 741}, {1366, 0, 1920, 1080}};
    const Rect first = WindowPlacement::first(screens.front(), 540, 960);
    const struct {
        const char* left;
        std::optional<Rect> saved;
        Rect opens;
    } cases[] = {
        {"nowhere yet", std::nullopt, first},
        {"on the laptop", Rect{100, 60, 300, 533}, Rect{100, 60, 300, 533}},
        {"on the second screen", Rect{1500, 10, 600, 1000}, Rect{1500, 10, 600, 1000}},
        {"across both screens", Rect{1200, 60, 300, 533}, first},
        {"under the panel", Rect{100, 10, 300, 533}, first},
        {"off every screen", Rect{-400, 60, 300, 533}, first},
        {"smaller than usable", Rect{100, 60, 200, 300}, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(WindowPlacement::choose(c.saved, screens, 540, 960), c.opens);
    }
}

TEST(WindowPlacement, ThePlaceIsKeptInTheDataFolderAndAnythingElseThereIsNoPlace) {
    support::TemporaryFolder data;
    EXPECT_FALSE(WindowPlacement::load(data.path()));
    ASSERT_TRUE(WindowPlacement::save(data.path(), {12, 34, 560, 996}));
    EXPECT_EQ(WindowPlacement::load(data.path()), (Rect{12, 34, 560, 996}));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "window-placement.txt.part"));

    for (const char* contents : {"", "12 34 560", "a b c d", "1 2 3 4 5", "12 34 560 996 x"}) {
        SCOPED_TRACE(contents);
        std::ofstream(data.path() / WindowPlacement::kFileName, std::ios::trunc) << contents;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(WindowPlacement::load(data.path()));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a placement"),
                  std::string::npos);
    }
}

TEST(WindowPlacement, ALinkWhereThePlaceIsWrittenIsReplacedNotWrittenThrough) {
    support::TemporaryFolder data;
    const std::filesystem::path elsewhere = data.path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "keep me";
    std::filesystem::create_symlink(elsewhere, data.path() / "window-placement.txt.part");
    ASSERT_TRUE(WindowPlacement::save(data.path(), {1, 2, 300, 533}));
    std::ifstream kept(elsewhere);
    std::string contents;
    std::getline(kept, contents);
    EXPECT_EQ(contents, "keep me");
    EXPECT_EQ(WindowPlacement::load(data.path()), (Rect{1, 2, 300, 533}));
}

}  // namespace
}  // namespace desktop
