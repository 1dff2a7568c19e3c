#include "support/HeadlessEngine.h"

#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"

#include <cmath>

namespace support {

std::filesystem::path HeadlessEngine::defaultAssetRoot() {
    return std::filesystem::path(PL_BINARY_DIR) / "assets";
}

HeadlessEngine::HeadlessEngine() : HeadlessEngine(Options{}) {}

HeadlessEngine::HeadlessEngine(Options options) {
    auto device = std::make_unique<FakeRenderDevice>(options.frameWidth, options.frameHeight);
    // Taken before the move: the Director owns the device, and this pointer is good only as long
    // as the Director lives.
    fakeDevice_ = device.get();
    director_ = std::make_unique<engine::Director>(std::move(device), options.assetRoot);
    director_->setDesignResolution(options.design);
}

HeadlessEngine::HeadlessEngine(std::unique_ptr<engine::RenderDevice> device,
                               const std::filesystem::path& assetRoot, engine::Size design)
    : director_(std::make_unique<engine::Director>(std::move(device), assetRoot)) {
    director_->setDesignResolution(design);
}

HeadlessEngine::~HeadlessEngine() = default;

std::shared_ptr<engine::Scene> HeadlessEngine::runScene(std::shared_ptr<engine::Scene> scene) {
    // A null scene stands for a fresh empty one, which is returned to the caller.
    if (!scene) scene = engine::Scene::create();
    director_->runWithScene(scene);
    step();
    return scene;
}

engine::Scene* HeadlessEngine::scene() const {
    return director_->runningScene();
}

void HeadlessEngine::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director_->mainLoop(dt);
}

void HeadlessEngine::advance(double seconds) {
    const double framesPerSecond = 60.0;
    // The small addend keeps a product that rounds to just under a whole number from losing a
    // frame.
    const double whole = std::floor(seconds * framesPerSecond + 1e-6);
    step(static_cast<int>(whole));
    // What is left becomes one shorter frame: 0.11 seconds gives 6 whole frames and one of about
    // 0.01.
    const double rest = seconds - whole / framesPerSecond;
    if (rest > 1e-6) step(1, static_cast<float>(rest));
}

engine::Vec2 HeadlessEngine::framePixel(engine::Vec2 point) const {
    return director_->worldToFramePixel(point);
}

void HeadlessEngine::touchDown(int id, engine::Vec2 point) {
    director_->touchBegan(id, framePixel(point));
}

void HeadlessEngine::touchMove(int id, engine::Vec2 point) {
    director_->touchMoved(id, framePixel(point));
}

void HeadlessEngine::touchUp(int id, engine::Vec2 point) {
    director_->touchEnded(id, framePixel(point));
}

void HeadlessEngine::touchCancel(int id, engine::Vec2 point) {
    director_->touchCancelled(id, framePixel(point));
}

void HeadlessEngine::tap(engine::Vec2 point, int id) {
    // Both touches arrive with no step between them, so no frame passes during a tap.
    touchDown(id, point);
    touchUp(id, point);
}

}  // namespace support
