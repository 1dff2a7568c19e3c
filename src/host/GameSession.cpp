#include "host/GameSession.h"

#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "host/AppLifecycle.h"
#include "host/PngWriter.h"
#include "host/SceneDump.h"
#include "platform/Services.h"
#include "platform/SettingsJson.h"

namespace host {

GameSession::GameSession(engine::Director& director, platform::Services& services,
                         AppLifecycle& app, FrameHook afterFrame, Drawing drawing)
    : director_(director),
      services_(services),
      app_(app),
      afterFrame_(std::move(afterFrame)),
      drawing_(drawing),
      clock_(services.clock()) {}

// Time passes in the background too: the director skips its frames, the clock still moves.
void GameSession::runFrame(double dt) {
    if (drawing_ == Drawing::EveryFrame) {
        director_.mainLoop(static_cast<float>(dt));
    } else {
        director_.updateFrame(static_cast<float>(dt));
        frameOwed_ = true;
    }
    clock_.advance(dt);
    if (afterFrame_ && !afterFrame_()) closed_ = true;
}

void GameSession::touchBegan(int id, engine::Vec2 world) {
    director_.touchBegan(id, director_.worldToFramePixel(world));
}

void GameSession::touchMoved(int id, engine::Vec2 world) {
    director_.touchMoved(id, director_.worldToFramePixel(world));
}

void GameSession::touchEnded(int id, engine::Vec2 world) {
    director_.touchEnded(id, director_.worldToFramePixel(world));
}

bool GameSession::moveClock(std::int64_t seconds) {
    return clock_.jump(seconds);
}

void GameSession::enterBackground() {
    app_.applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    app_.applicationWillEnterForeground();
}

void GameSession::pressKey(GameKey key) {
    switch (key) {
        case GameKey::Back:
            director_.backPressed();
            break;
        case GameKey::Mute:
            services_.setSoundMuted(!services_.isSoundMuted());
            break;
    }
}

void GameSession::drawFrameOwed() {
    if (!frameOwed_) return;
    frameOwed_ = false;
    director_.drawFrame();
}

bool GameSession::saveScreenshot(const std::string& pngFile, std::string& error) {
    drawFrameOwed();
    const std::optional<engine::Image> frame = director_.renderDevice().readPixels();
    if (!frame) {
        error = "cannot read the frame";
        return false;
    }
    return writePng(*frame, pngFile, error);
}

std::string GameSession::sceneDumpJson() {
    return dumpScenes(director_);
}

std::string GameSession::settingsJson() {
    return platform::settingsToJson(services_.settings().entries());
}

std::string GameSession::eventsJson() {
    return services_.events().toJson();
}

void GameSession::setBool(const std::string& key, bool value) {
    services_.settings().setBool(key, value);
}

void GameSession::setInt(const std::string& key, std::int32_t value) {
    services_.settings().setInt(key, value);
}

void GameSession::setString(const std::string& key, const std::string& value) {
    services_.settings().setString(key, value);
}

void GameSession::setData(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    services_.settings().setData(key, bytes);
}

void GameSession::deleteKey(const std::string& key) {
    services_.settings().remove(key);
}

}  // namespace host
