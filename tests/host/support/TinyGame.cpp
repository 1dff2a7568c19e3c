#include "host/support/TinyGame.h"

#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/DelegateLifecycle.h"
#include "platform/Services.h"

#include <cmath>

namespace support {

class TinyScene : public engine::Scene {
public:
    static std::shared_ptr<TinyScene> create(std::function<void(int)> everyFrame) {
        auto scene = std::make_shared<TinyScene>();
        scene->everyFrame_ = std::move(everyFrame);
        scene->build();
        return scene;
    }

    void update(float) override {
        ++frames_;
        if (everyFrame_) everyFrame_(frames_);
    }

private:
    void build() {
        const auto& c = TinyDelegate::kBackdrop;
        addChild(engine::LayerColor::create({c[0], c[1], c[2], 255}));
        const engine::Vec2 origin = engine::Director::get().visibleOrigin();
        const engine::Size visible = engine::Director::get().visibleSize();
        auto button = engine::MenuItemImage::create("pet/closeButton.png", "");
        if (button) button->setPosition({origin.x + 20, origin.y + visible.height - 20});
        addChild(engine::Menu::create(button), 1);
        addChild(engine::Sprite::create(), 2, 7);
        if (auto label = engine::Label::createWithTTF("tiny", "fonts/HYE3GJM_0.TTF", 13)) {
            label->setPosition({240, 40});
            addChild(label, 3);
        }
        auto listener = engine::TouchListener::create();
        listener->onBegan = [](const engine::Touch&) { return true; };
        listener->onEnded = [](const engine::Touch& touch) { noteTouch(touch.location); };
        addTouchListener(listener);
        scheduleUpdate();
    }

    static void noteTouch(engine::Vec2 world) {
        platform::Services& services = platform::services();
        auto& settings = services.settings();
        settings.setInt("tiny.touches", settings.getInt("tiny.touches") + 1);
        settings.setInt("tiny.x", static_cast<int>(std::lround(world.x)));
        settings.setInt("tiny.y", static_cast<int>(std::lround(world.y)));
        settings.setInt("tiny.clock", static_cast<int>(services.clock().now()));
        services.analytics().event("tinyTouch");
    }

    std::function<void(int)> everyFrame_;
    int frames_ = 0;
};

TinyDelegate::TinyDelegate(std::function<void(const std::string&)> createView)
    : createView_(std::move(createView)) {}

void TinyDelegate::note(const char* call) {
    if (calls) calls->push_back(call);
}

void TinyDelegate::initGLContextAttrs() {
    note("attrs");
}

bool TinyDelegate::applicationDidFinishLaunching() {
    note("launch");
    if (!engine::Director::exists()) createView_("Purrloft2");
    engine::Director& director = engine::Director::get();
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution({480, 320});
    director.setContentScaleFactor(director.frameSize().height > 768 ? 2048.0f / 480 : 1.0f);
    director.runWithScene(TinyScene::create(everyFrame));
    return true;
}

void TinyDelegate::applicationDidEnterBackground() {
    note("background");
    engine::Director::get().stopAnimation();
}

void TinyDelegate::applicationWillEnterForeground() {
    note("foreground");
    engine::Director::get().startAnimation();
}

host::HostApp::AppFactory tinyApp(std::vector<std::string>& calls,
                                  std::function<void(int frame)> everyFrame) {
    return [&calls, everyFrame](host::AppLifecycle::ViewFactory createView) {
        auto app = std::make_unique<host::DelegateLifecycle<TinyDelegate>>(std::move(createView));
        app->delegate().calls = &calls;
        app->delegate().everyFrame = everyFrame;
        return app;
    };
}

}  // namespace support
