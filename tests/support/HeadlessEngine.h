#pragma once

#include "engine/base/Geometry.h"

#include <filesystem>
#include <memory>

namespace engine {
class Director;
class RenderDevice;
class Scene;
}  // namespace engine

namespace support {

class FakeRenderDevice;

// A director without a window, driven by the test: frames, time and touches. Touch positions
// are design points, turned into frame pixels as the window would report them. Only one may
// exist at a time, like the director.
class HeadlessEngine {
public:
    struct Options {
        std::filesystem::path assetRoot = defaultAssetRoot();
        int frameWidth = 540;
        int frameHeight = 960;
        engine::Size design{480, 320};
    };

    // The built asset tree of this checkout.
    static std::filesystem::path defaultAssetRoot();

    // With a FakeRenderDevice that records draw calls.
    HeadlessEngine();
    explicit HeadlessEngine(Options options);
    // With another device, the real offscreen one for instance.
    HeadlessEngine(std::unique_ptr<engine::RenderDevice> device,
                   const std::filesystem::path& assetRoot, engine::Size design = {480, 320});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Director& director() { return *director_; }
    // Null when the engine was made with another device.
    FakeRenderDevice* fakeDevice() { return fakeDevice_; }

    // Runs the scene (a fresh empty one by default) and steps one frame so that it is on stage.
    std::shared_ptr<engine::Scene> runScene(std::shared_ptr<engine::Scene> scene = nullptr);
    // The scene on top of the stack, or null.
    engine::Scene* scene() const;

    static constexpr float kFrame = 1.0f / 60.0f;
    void step(int frames = 1, float dt = kFrame);
    // Frames of 1/60 s covering the time, the last one shorter if needed.
    void advance(double seconds);

    // Touches at design points; they reach listeners at once, without a frame.
    void touchDown(int id, engine::Vec2 point);
    void touchMove(int id, engine::Vec2 point);
    void touchUp(int id, engine::Vec2 point);
    void touchCancel(int id, engine::Vec2 point);
    // Down and up at the same point.
    void tap(engine::Vec2 point, int id = 0);
    void tap(float x, float y) { tap({x, y}); }

    // Where a design point lands in the frame, in pixels from the top-left.
    engine::Vec2 framePixel(engine::Vec2 point) const;

private:
    FakeRenderDevice* fakeDevice_ = nullptr;  // owned by the director
    std::unique_ptr<engine::Director> director_;
};

}  // namespace support
