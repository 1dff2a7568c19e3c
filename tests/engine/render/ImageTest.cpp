/*
 * Checks the size limits for pictures and that a blank picture within them gets four bytes per
 * pixel.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Image, BlankPicturesStayWithinTheBounds) {
    const struct {
        std::int64_t width, height;
        bool made;
    } cases[] = {
        {0, 0, true},
        {4, 3, true},
        {engine::Image::kLongestSide, engine::Image::kMostPixels / engine::Image::kLongestSide,
         true},
        {engine::Image::kLongestSide, engine::Image::kMostPixels / engine::Image::kLongestSide + 1,
         false},
        {engine::Image::kLongestSide + 1, 1, false},
        {-1, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(engine::Image::withinBounds(c.width, c.height), c.made);
        // The product of -1 and 5 is also below 16, so blank() is called for it and has to give
        // nothing.
        if (c.width * c.height > 16) continue;  // the big ones are only checked, not made
        const auto image =
            engine::Image::blank(static_cast<int>(c.width), static_cast<int>(c.height));
        ASSERT_EQ(image.has_value(), c.made);
        if (image) {
            EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        }
    }
}

}  // namespace
