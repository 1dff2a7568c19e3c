#include "engine/scene/Director.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/MenuItem.h"
#include "engine/render/FrameRedrawer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTransition.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <functional>
#include <optional>

namespace engine {

namespace {

// Set by the constructor and cleared by the destructor; not owned. Node destructors consult it
// through exists().
Director* current = nullptr;

}  // namespace

struct Director::Impl {
    enum class ChangeKind { Run, Push, Pop };
    struct Change {
        ChangeKind kind;
        std::shared_ptr<Scene> scene;
    };

    // Declared in the order they depend on each other: the device outlives every texture.
    std::unique_ptr<RenderDevice> device;
    FileUtils files;
    TextureCache textures;
    SpriteFrameCache spriteFrames;
    TextRasterizer text;
    Scheduler scheduler;
    ActionManager actions;
    TouchDispatcher touches;
    Random random;
    FrameRedrawer redrawer;

    Size design{480, 320};
    float contentScaleFactor = 1;
    double animationInterval = 1.0 / 60.0;
    Color4B clearColor{0, 0, 0, 255};

    std::vector<std::shared_ptr<Scene>> stack;
    std::deque<Change> pending;
    bool transitionsOn = false;
    std::optional<SceneTransition> transition;
    bool animating = true;
    bool restarted = false;
    bool redrawRequested = true;
    std::uint64_t frames = 0;
    std::function<void(float)> afterUpdate;
    // Frame time since the start, and until when no touch begins.
    double clock = 0;
    double touchesHeldUntil = 0;

    Impl(std::unique_ptr<RenderDevice> renderDevice, const std::filesystem::path& assetRoot)
        : device(std::move(renderDevice)),
          files(assetRoot),
          textures(files, *device),
          spriteFrames(files, textures),
          text([this](std::string_view font) { return files.resolve(font); }),
          redrawer(*device) {}

    void applyPendingChanges();
    void run(std::shared_ptr<Scene> scene);
    void push(std::shared_ptr<Scene> scene);
    void pop();
    void startTransition(SceneTransition::Kind kind, std::shared_ptr<Scene> moving);
    void advanceTransition(float dt);
};

void Director::Impl::applyPendingChanges() {
    if (pending.empty()) return;
    redrawRequested = true;
    // The fingers still down were meant for the screen that goes.
    touches.cancelAll();
    while (!pending.empty()) {
        Change change = std::move(pending.front());
        pending.pop_front();
        switch (change.kind) {
            case ChangeKind::Run:
                run(std::move(change.scene));
                break;
            case ChangeKind::Push:
                push(std::move(change.scene));
                break;
            case ChangeKind::Pop:
                pop();
                break;
        }
    }
}

void Director::Impl::run(std::shared_ptr<Scene> scene) {
    // Judged when the change is applied, not when it was asked for: of two runs queued in one
    // frame, the first goes on the empty stack and the second is logged and dropped.
    if (!stack.empty()) {
        log("runWithScene: a scene is already running; use pushScene");
        return;
    }
    push(std::move(scene));
}

void Director::Impl::push(std::shared_ptr<Scene> scene) {
    if (!stack.empty()) {
        Scene& covered = *stack.back();
        covered.onExitTransitionDidStart();
        covered.onExit();
    }
    stack.push_back(std::move(scene));
    touchesHeldUntil = 0;
    Scene& entering = *stack.back();
    entering.onEnter();
    entering.onEnterTransitionDidFinish();
    if (stack.size() > 1) startTransition(SceneTransition::Kind::Open, stack.back());
}

void Director::Impl::pop() {
    if (stack.size() <= 1) {
        log("popScene: the bottom scene is never popped");
        return;
    }
    std::shared_ptr<Scene> popped = std::move(stack.back());
    popped->onExitTransitionDidStart();
    popped->onExit();
    stack.pop_back();
    touchesHeldUntil = clock + kSecondsTouchesHeldAfterClose;
    Scene& uncovered = *stack.back();
    uncovered.onEnter();
    uncovered.onEnterTransitionDidFinish();
    startTransition(SceneTransition::Kind::Close, std::move(popped));
    // Destroys the scene and its tree, unless the game or its closing transition still holds
    // it; the sheets only it showed go with it.
    if (!transition) spriteFrames.removeUnusedSpriteFrames();
}

// A transition still under way when the next change comes is over at once.
void Director::Impl::startTransition(SceneTransition::Kind kind, std::shared_ptr<Scene> moving) {
    transition.reset();
    if (!transitionsOn) return;
    const std::shared_ptr<Scene> still =
        kind == SceneTransition::Kind::Open ? stack[stack.size() - 2] : stack.back();
    transition.emplace(kind, std::move(moving), still);
}

void Director::Impl::advanceTransition(float dt) {
    if (!transition) return;
    transition->advance(dt);
    redrawRequested = true;
    if (!transition->isDone()) return;
    transition.reset();
    spriteFrames.removeUnusedSpriteFrames();
}

Director::Director(std::unique_ptr<RenderDevice> device, const std::filesystem::path& assetRoot) {
    assert(!current && "only one director may exist at a time");
    assert(device && "the director needs a render device");
    current = this;
    impl_ = std::make_unique<Impl>(std::move(device), assetRoot);
}

Director::~Director() {
    // Scenes go first, while the services their nodes unregister from still exist.
    if (!impl_->stack.empty()) {
        Scene& top = *impl_->stack.back();
        top.onExitTransitionDidStart();
        top.onExit();
    }
    impl_->pending.clear();
    impl_->transition.reset();
    while (!impl_->stack.empty()) impl_->stack.pop_back();
    // Nodes that outlive the tree (held by a callback, say) find no director and need none.
    current = nullptr;
    impl_.reset();
}

Director& Director::get() {
    assert(current && "no director exists: make one first");
    return *current;
}

bool Director::exists() {
    return current != nullptr;
}

// --- the view ---

void Director::setDesignResolution(Size design) {
    assert(design.width > 0 && design.height > 0 && "the design resolution must not be empty");
    impl_->design = design;
    impl_->redrawRequested = true;
}

Size Director::winSize() const {
    return impl_->design;
}

Size Director::frameSize() const {
    return {static_cast<float>(impl_->device->frameWidth()),
            static_cast<float>(impl_->device->frameHeight())};
}

float Director::viewScale() const {
    const Size frame = frameSize();
    // The larger ratio fills the frame and crops the other axis. A 1200 x 640 frame on a 480 x 320
    // design gives max(2.5, 2) = 2.5.
    return std::max(frame.width / impl_->design.width, frame.height / impl_->design.height);
}

float Director::pixelsPerPoint() const {
    return viewScale() * impl_->device->frameDensity();
}

Size Director::visibleSize() const {
    return frameSize() / viewScale();
}

Vec2 Director::visibleOrigin() const {
    const Size visible = visibleSize();
    // Centres the visible part in the design: with a 1200 x 640 frame, 480 x 256 points are
    // visible and the origin is (0, 32), so 32 points are cut off at the top and at the bottom.
    return {(impl_->design.width - visible.width) / 2, (impl_->design.height - visible.height) / 2};
}

float Director::contentScaleFactor() const {
    return impl_->contentScaleFactor;
}

void Director::setContentScaleFactor(float factor) {
    assert(factor > 0 && "the content scale factor must be positive");
    impl_->contentScaleFactor = factor;
}

void Director::setAnimationInterval(double seconds) {
    // Only stored for whoever reads animationInterval(); the frame methods here take dt from their
    // caller.
    impl_->animationInterval = seconds;
}

double Director::animationInterval() const {
    return impl_->animationInterval;
}

Vec2 Director::framePixelToWorld(Vec2 pixel) const {
    const float scale = viewScale();
    const Vec2 origin = visibleOrigin();
    // Frame pixels count down from the top, design points up from the bottom, hence the flip. In
    // the 1200 x 640 example, pixel (600, 320) becomes (0 + 240, 32 + 128) = (240, 160), the
    // middle of the design.
    return {origin.x + pixel.x / scale, origin.y + (frameSize().height - pixel.y) / scale};
}

Vec2 Director::worldToFramePixel(Vec2 world) const {
    return worldToFrame(1).apply(world);
}

// Design points (y up) to pixels of the frame as drawn (y down, origin top-left).
AffineTransform Director::worldToFrame(float density) const {
    const float scale = viewScale() * density;
    const Vec2 origin = visibleOrigin();
    return {
        scale, 0, 0, -scale, -origin.x * scale, frameSize().height * density + origin.y * scale};
}

Color4B Director::clearColor() const {
    return impl_->clearColor;
}

void Director::setClearColor(Color4B colour) {
    impl_->clearColor = colour;
    impl_->redrawRequested = true;
}

// --- the scene stack ---

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    assert(scene && "runWithScene needs a scene");
    impl_->pending.push_back({Impl::ChangeKind::Run, std::move(scene)});
}

void Director::pushScene(std::shared_ptr<Scene> scene) {
    assert(scene && "pushScene needs a scene");
    impl_->pending.push_back({Impl::ChangeKind::Push, std::move(scene)});
}

void Director::popScene() {
    impl_->pending.push_back({Impl::ChangeKind::Pop, nullptr});
}

Scene* Director::runningScene() const {
    return impl_->stack.empty() ? nullptr : impl_->stack.back().get();
}

const std::vector<std::shared_ptr<Scene>>& Director::sceneStack() const {
    return impl_->stack;
}

// --- the frame loop ---

void Director::mainLoop(float dt) {
    if (!impl_->animating) return;
    updateFrame(dt);
    // drawFrame tests animating again, so a callback that stops the animation during the update
    // also prevents this drawing.
    drawFrame();
}

void Director::updateFrame(float dt) {
    if (!impl_->animating) return;
    impl_->applyPendingChanges();
    if (impl_->restarted) {
        dt = 0;
        impl_->restarted = false;
    }
    ++impl_->frames;
    impl_->clock += dt;
    impl_->advanceTransition(dt);
    impl_->scheduler.update(dt);
    impl_->actions.update(dt);
    if (impl_->afterUpdate) impl_->afterUpdate(dt);
}

void Director::setAfterUpdate(std::function<void(float dt)> listener) {
    impl_->afterUpdate = std::move(listener);
}

void Director::drawFrame() {
    if (!impl_->animating) return;
    impl_->redrawRequested = false;
    // The scene stays alive through its own drawing even if nothing else holds it.
    const std::shared_ptr<Scene> top = impl_->stack.empty() ? nullptr : impl_->stack.back();
    impl_->redrawer.drawFrame(impl_->clearColor, [this, &top](RenderDevice& device) {
        if (!top) return;
        // Read once the frame has begun, which may have fitted it to a resized window.
        RenderContext context{device, worldToFrame(device.frameDensity()), pixelsPerPoint()};
        if (impl_->transition) {
            impl_->transition->draw(context, visibleSize().height);
            return;
        }
        top->visit(context, AffineTransform::identity());
    });
}

void Director::setRedrawOnlyChanges(bool onlyChanges) {
    impl_->redrawer.setOnlyChanges(onlyChanges);
}

const std::vector<PixelRect>& Director::lastRedrawnRegion() const {
    return impl_->redrawer.lastRedrawn();
}

void Director::requestRedraw() {
    // Nodes may be built or changed while no director exists, so this must not go through get(),
    // which asserts.
    if (current) current->impl_->redrawRequested = true;
}

bool Director::redrawRequested() const {
    return impl_->redrawRequested;
}

void Director::setSceneTransitions(bool on) {
    impl_->transitionsOn = on;
    if (!on) impl_->transition.reset();
}

bool Director::isInTransition() const {
    return impl_->transition.has_value();
}

double Director::secondsUntilNextUpdate() const {
    if (!impl_->pending.empty() || impl_->restarted || impl_->transition) return 0;
    const double next =
        std::min(impl_->scheduler.secondsUntilNextFire(), impl_->actions.secondsUntilNextChange());
    // A loop that sleeps until then still brings the frame time past a hold on touches, so
    // that the touch which wakes it later is not taken for one made during the hold.
    if (touchesHeld()) return std::min(next, impl_->touchesHeldUntil - impl_->clock);
    return next;
}

void Director::stopAnimation() {
    impl_->animating = false;
}

void Director::startAnimation() {
    // Without this a needless call would swallow the dt of the next frame.
    if (impl_->animating) return;
    impl_->animating = true;
    impl_->restarted = true;
    impl_->redrawRequested = true;
}

bool Director::isAnimating() const {
    return impl_->animating;
}

std::uint64_t Director::frameCount() const {
    return impl_->frames;
}

// --- touches ---

// Between a scene change and the frame that makes it, the screen the player sees is on its
// way out: a second finger, or a second tap within the frame, would act on it again (spend the
// gift just chosen once more, open the screen just opened a second time). So no touch begins
// then, and a touch in flight ends as a cancel.
void Director::touchBegan(int id, Vec2 framePixel) {
    if (!impl_->pending.empty() || touchesHeld()) return;
    impl_->touches.touchBegan(runningScene(), id, framePixelToWorld(framePixel));
}

void Director::touchMoved(int id, Vec2 framePixel) {
    // Moves are passed on even while a scene change waits; only beginnings and endings are
    // filtered.
    impl_->touches.touchMoved(id, framePixelToWorld(framePixel));
}

void Director::touchEnded(int id, Vec2 framePixel) {
    if (!impl_->pending.empty()) {
        impl_->touches.touchCancelled(id, framePixelToWorld(framePixel));
        return;
    }
    impl_->touches.touchEnded(id, framePixelToWorld(framePixel));
}

void Director::touchCancelled(int id, Vec2 framePixel) {
    impl_->touches.touchCancelled(id, framePixelToWorld(framePixel));
}

void Director::holdTouches(double seconds) {
    impl_->touchesHeldUntil = std::max(impl_->touchesHeldUntil, impl_->clock + seconds);
}

bool Director::touchesHeld() const {
    return impl_->clock < impl_->touchesHeldUntil;
}

bool Director::backPressed() {
    if (!impl_->pending.empty() || impl_->stack.empty()) return false;
    // The scene stays alive through its item's callback even if it is popped there.
    const std::shared_ptr<Scene> top = impl_->stack.back();
    MenuItem* item = MenuItem::backItemOf(*top);
    if (!item) return false;
    item->activate();
    return true;
}

// --- services ---

RenderDevice& Director::renderDevice() {
    return *impl_->device;
}
FileUtils& Director::fileUtils() {
    return impl_->files;
}
TextureCache& Director::textureCache() {
    return impl_->textures;
}
SpriteFrameCache& Director::spriteFrameCache() {
    return impl_->spriteFrames;
}
TextRasterizer& Director::textRasterizer() {
    return impl_->text;
}
Scheduler& Director::scheduler() {
    return impl_->scheduler;
}
ActionManager& Director::actionManager() {
    return impl_->actions;
}
TouchDispatcher& Director::touchDispatcher() {
    return impl_->touches;
}
Random& Director::random() {
    return impl_->random;
}

}  // namespace engine
