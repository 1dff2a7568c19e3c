#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "host/AppLifecycle.h"
#include "host/ScriptCapture.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/HeadlessEngine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace host {
namespace {

class StillLifecycle : public AppLifecycle {
public:
    void initGLContextAttrs() override {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A session drawn by the real offscreen device, so that screenshots have pixels.
struct CaptureRig {
    CaptureRig()
        : services(servicesOptions(folder), std::make_unique<platform::DesktopShare>()),
          engine(engine::SdlRenderDevice::createOffscreen(54, 96),
                 support::HeadlessEngine::defaultAssetRoot()),
          capture(engine.director(), services, app, folder.path()) {
        engine.runScene();
    }

    static platform::ServicesOptions servicesOptions(const support::TemporaryFolder& folder) {
        platform::ServicesOptions options;
        options.dataDir = folder.path() / "data";
        options.headless = true;
        options.clockEpoch = 1'767'225'600;
        return options;
    }

    rapidjson::Document play(const std::string& script) {
        rapidjson::Document result;
        result.Parse(capture.play(script).c_str());
        EXPECT_FALSE(result.HasParseError());
        return result;
    }

    support::TemporaryFolder folder;
    platform::Services services;
    support::HeadlessEngine engine;
    StillLifecycle app;
    ScriptCapture capture;
};

std::string fileText(const rapidjson::Document& result, const char* name) {
    const auto& files = result["files"];
    return files.HasMember(name) ? files[name].GetString() : "(none)";
}

TEST(ScriptCapture, KeepsEveryOutputUnderItsName) {
    CaptureRig rig;
    const rapidjson::Document result = rig.play(
        "set coins int 5\n"
        "dump scene.json\n"
        "settings -\n"
        "events -\n"
        "screenshot shots/home.png\n");
    EXPECT_EQ(result["exit"].GetInt(), 0);
    EXPECT_STREQ(result["error"].GetString(), "");
    EXPECT_EQ(result["files"].MemberCount(), 3u);

    rapidjson::Document dump;
    dump.Parse(fileText(result, "scene.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["frame"]["w"].GetInt(), 54);
    // The texts written to "-" follow each other, as on standard output.
    EXPECT_EQ(fileText(result, "-"), rig.capture.settingsJson() + rig.capture.eventsJson());
    // base64 of a PNG's signature, 89 50 4e 47 0d 0a 1a 0a
    EXPECT_EQ(fileText(result, "shots/home.png").rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "screenshot.png"));
}

TEST(ScriptCapture, AFailedLineStopsThePlayAndSaysWhere) {
    CaptureRig rig;
    const rapidjson::Document result =
        rig.play("events first.json\n# a comment\nwiggle 3\nevents second.json\n");
    EXPECT_EQ(result["exit"].GetInt(), 1);
    EXPECT_EQ(std::string(result["error"].GetString()).rfind("line 3: ", 0), 0u)
        << result["error"].GetString();
    EXPECT_NE(fileText(result, "first.json"), "(none)");
    EXPECT_EQ(fileText(result, "second.json"), "(none)");
}

TEST(ScriptCapture, EachPlayKeepsOnlyItsOwnOutputsAndTheLaterOfTwo) {
    CaptureRig rig;
    rig.play("events old.json\n");
    const rapidjson::Document result =
        rig.play("settings twice.json\nset coins int 9\nsettings twice.json\n");
    EXPECT_EQ(result["files"].MemberCount(), 1u);
    rapidjson::Document settings;
    settings.Parse(fileText(result, "twice.json").c_str());
    ASSERT_TRUE(settings.IsObject());
    EXPECT_EQ(settings["coins"]["value"].GetInt(), 9);
}

TEST(ScriptCapture, Base64AsTheStandardGivesIt) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe", "//4="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ScriptCapture::base64(bytes), text) << bytes;
    }
}

}  // namespace
}  // namespace host
