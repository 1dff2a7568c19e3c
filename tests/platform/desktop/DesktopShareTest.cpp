#include "engine/render/SdlRenderDevice.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/LeakCheckPause.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

TEST(DesktopShareTest, ShareSaysWhetherTheInvitationWasCopied) {
    support::TemporaryFolder dir;
    ServicesOptions options;
    options.dataDir = dir.path() / "data";
    options.headless = true;
    options.language = "en";
    Services made(options, std::make_unique<DesktopShare>());
    std::vector<ShareOutcome> outcomes;
    services().shareResults().setListener(
        [&outcomes](ShareOutcome outcome) { outcomes.push_back(outcome); });
    services().share();  // no window system yet, so no clipboard
    // Libraries that SDL's video driver loads and unloads leave a few allocations behind.
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    const auto window = engine::SdlRenderDevice::createWindow("share", 16, 16);
    ASSERT_TRUE(window);
    services().share();
    EXPECT_EQ(outcomes, (std::vector{ShareOutcome::Failed, ShareOutcome::Copied}));
}

}  // namespace
}  // namespace platform
