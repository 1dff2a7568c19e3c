#include "desktop/WindowIcon.h"
#include "engine/resource/FileUtils.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace desktop {
namespace {

TEST(WindowIcon, ComesFromTheAssetTreeOrIsLeftOutWithOneLogLine) {
    support::TemporaryFolder tree;
    const engine::FileUtils assets(tree.path());
    const struct {
        const char* what;
        std::string contents;  // empty: no such file
        bool loads;
    } cases[] = {
        {"a picture", support::encodePng(support::solidImage(48, 48, {250, 120, 90, 255})), true},
        {"no picture", "", false},
        {"a broken picture", "not a PNG", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tree.path() / WindowIcon::kPicture);
        if (!c.contents.empty()) tree.write(WindowIcon::kPicture, c.contents);
        ::testing::internal::CaptureStderr();
        const auto icon = WindowIcon::load(assets);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(icon.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(icon->width, 48);
            EXPECT_EQ(icon->rgba[0], 250);
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_NE(log.find(WindowIcon::kPicture), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace desktop
