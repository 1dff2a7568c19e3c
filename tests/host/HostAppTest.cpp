#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "host/HostApp.h"
#include "host/HostSide.h"
#include "host/support/TinyGame.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/HeadlessEngine.h"
#include "support/LeakCheckPause.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

// A host that notes what the start-up asks of it, in the list where the game notes its calls.
class RecordingSide final : public HostSide {
public:
    enum class Device { Window, Offscreen, None };

    RecordingSide(std::vector<std::string>& calls, Device device)
        : calls_(calls), device_(device) {}

    void servicesStarted(platform::Services&) override { calls_.push_back("services"); }
    std::unique_ptr<engine::SdlRenderDevice> openDevice(std::string& failure) override {
        calls_.push_back("device");
        switch (device_) {
            case Device::Window:
                return engine::SdlRenderDevice::createWindow("host", 54, 96);
            case Device::Offscreen:
                return engine::SdlRenderDevice::createOffscreen(54, 96);
            case Device::None:
                break;
        }
        failure = "nothing to draw on here";
        return nullptr;
    }
    void windowTaken(engine::SdlRenderDevice&, const std::string& viewName) override {
        calls_.push_back("window " + viewName);
    }

private:
    std::vector<std::string>& calls_;
    Device device_;
};

class HostAppTest : public ::testing::Test {
protected:
    bool start(HostApp& host, RecordingSide::Device device, std::string& failure) {
        side = std::make_unique<RecordingSide>(calls, device);
        return host.start(*side, {folder.path() / "data", assets},
                          std::make_unique<platform::DesktopShare>(), failure);
    }

    Options options() const {
        Options chosen;
        chosen.headless = true;
        chosen.seed = 7;
        return chosen;
    }

    support::TemporaryFolder folder;
    std::filesystem::path assets = support::HeadlessEngine::defaultAssetRoot();
    std::vector<std::string> calls;
    std::unique_ptr<RecordingSide> side;  // outlives the host it started
};

TEST_F(HostAppTest, StartsInOrderAndTearsEverythingDown) {
    // Libraries that SDL's video driver loads and unloads leave a few allocations behind.
    const support::LeakCheckPause driverAllocationsAreNotOurs;
    {
        HostApp host(options(), support::tinyApp(calls));
        std::string failure;
        ASSERT_TRUE(start(host, RecordingSide::Device::Window, failure)) << failure;
        EXPECT_EQ(calls, (std::vector<std::string>{"services", "attrs", "device", "launch",
                                                   "window Purrloft2"}));
        EXPECT_NE(host.window(), nullptr);
        EXPECT_EQ(&host.director(), &engine::Director::get());
        EXPECT_EQ(&host.services(), &platform::services());
    }
    EXPECT_FALSE(engine::Director::exists());
    EXPECT_FALSE(platform::Services::exists());
}

TEST_F(HostAppTest, WithoutADeviceTheGameIsNeverLaunched) {
    HostApp host(options(), support::tinyApp(calls));
    std::string failure;
    EXPECT_FALSE(start(host, RecordingSide::Device::None, failure));
    EXPECT_EQ(failure, "nothing to draw on here");
    EXPECT_EQ(calls, (std::vector<std::string>{"services", "attrs", "device"}));
}

TEST_F(HostAppTest, TheWindowsInputReachesTheGame) {
    HostApp host(options(), support::tinyApp(calls));
    std::string failure;
    ASSERT_TRUE(start(host, RecordingSide::Device::Offscreen, failure)) << failure;
    EXPECT_EQ(host.window(), nullptr) << "an offscreen frame is no window";
    host.director().mainLoop(0);  // the first scene takes the stage
    const InputSink input = host.gameInput();
    input.touchBegan(0, {27, 48});
    input.touchEnded(0, {27, 48});
    input.toggleMute();
    platform::Services& services = host.services();
    EXPECT_EQ(services.settings().getInt("tiny.touches"), 1);
    EXPECT_EQ(services.settings().getInt("tiny.x"), 240);
    EXPECT_TRUE(services.isSoundMuted());
    EXPECT_TRUE(services.settings().getBool(platform::Services::kSoundMutedKey));
}

}  // namespace
}  // namespace host
