#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/PixelRect.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class FileUtils;
class Random;
class RenderDevice;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextRasterizer;
class TextureCache;
class TouchDispatcher;

// The frame loop, the scene stack, the view and the shared services. One director exists at a
// time; the game reaches it through Director::get(). Tests make their own, so nothing is shared
// between them.
class Director {
public:
    // Owns the device; reads pictures and fonts from the asset tree at assetRoot.
    Director(std::unique_ptr<RenderDevice> device, const std::filesystem::path& assetRoot);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director that exists now. Asserts that there is one.
    static Director& get();
    static bool exists();

    // --- the view ---
    // Design resolution with the no-border policy: scale = max(frame w / design w,
    // frame h / design h); visible size = frame / scale; visible origin = (design - visible) / 2.
    void setDesignResolution(Size design);
    Size winSize() const;        // the design size
    Size frameSize() const;      // pixels
    Vec2 visibleOrigin() const;  // design points
    Size visibleSize() const;    // design points
    float viewScale() const;     // frame pixels per design point
    // Pixels drawn per design point: the view scale times the frame's density, which grows when
    // a larger window draws the frame at its own resolution. Text is laid out for it.
    float pixelsPerPoint() const;
    // Pixels per point that pictures are drawn for: a picture's size in points is its pixel
    // size divided by this.
    float contentScaleFactor() const;
    void setContentScaleFactor(float factor);
    void setAnimationInterval(double seconds);
    double animationInterval() const;
    // Frame pixels (from the top-left, y down) to world design points, and back: how a touch
    // the window reports reaches the scene, and where a point of the scene is drawn.
    Vec2 framePixelToWorld(Vec2 pixel) const;
    Vec2 worldToFramePixel(Vec2 world) const;
    Color4B clearColor() const;
    void setClearColor(Color4B colour);

    // --- the scene stack ---
    // Changes take effect at the next frame boundary, never inside a touch, timer or action
    // callback. The covered scene gets its exit hooks, and its enter hooks again when it is
    // uncovered; it is paused meanwhile. A popped scene is destroyed with everything it holds.
    // The bottom scene is never popped.
    void runWithScene(std::shared_ptr<Scene> scene);
    void pushScene(std::shared_ptr<Scene> scene);
    void popScene();
    // With transitions on, a pushed screen is seen to rise over the one it covers and a popped
    // one to sink away (SceneTransition), the popped one kept until it has gone; the stack, the
    // hooks and the touches change at once all the same. Off by default.
    void setSceneTransitions(bool on);
    bool isInTransition() const;
    Scene* runningScene() const;
    const std::vector<std::shared_ptr<Scene>>& sceneStack() const;

    // --- the frame loop ---
    // One frame: apply a pending scene change, run timers and actions for dt seconds, draw.
    // The first frame after startAnimation has dt 0, so time in the background never reaches
    // timers or actions.
    void mainLoop(float dt);
    // The two halves of mainLoop, for a loop that draws only frames that differ from the last:
    // the scene change, timers and actions; then the drawing.
    void updateFrame(float dt);
    void drawFrame();
    // Called at the end of each updateFrame with its dt, for what the host keeps up with the
    // frames besides the scenes; one at a time, an empty one removes it.
    void setAfterUpdate(std::function<void(float dt)> listener);
    // Something visible changed (a node's look, the tree, the scene), so the next frame must be
    // drawn. Does nothing when no director exists.
    static void requestRedraw();
    // True from a visible change until the next drawing.
    bool redrawRequested() const;
    // On a device that keeps its picture (a window drawn by the graphics driver), a frame draws
    // again only the rectangles where it differs from the last one, and looks the same as if it
    // were drawn whole. On by default; off, every frame is drawn whole.
    void setRedrawOnlyChanges(bool onlyChanges);
    // The rectangles of pixels the last frame drew: the whole frame when it was drawn whole,
    // none when nothing had changed.
    const std::vector<PixelRect>& lastRedrawnRegion() const;
    // Seconds of frame time after the last updateFrame until a timer fires, an action next
    // changes its node or a hold on touches ends: 0 when a scene change waits or something
    // changes on every frame, infinity when nothing is scheduled at all (only a touch can then
    // change the screen).
    double secondsUntilNextUpdate() const;
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    std::uint64_t frameCount() const;

    // --- touches, in frame pixels as the platform reports them ---
    // A touch acts only on the screen where it went down: while a scene change waits for its
    // frame no touch begins and a touch that ends is cancelled instead, and when the change is
    // made every touch still in flight is cancelled. A screen shown again after the one above it
    // closes takes no touch for its first kSecondsTouchesHeldAfterClose of frame time, so that
    // quick taps meant for what closed do not land on it. Frame time is what updateFrame is
    // given: a loop that sleeps must bring it up to date before it hands on the touches that
    // woke it.
    static constexpr double kSecondsTouchesHeldAfterClose = 0.5;
    void touchBegan(int id, Vec2 framePixel);
    void touchMoved(int id, Vec2 framePixel);
    void touchEnded(int id, Vec2 framePixel);
    void touchCancelled(int id, Vec2 framePixel);
    // No touch begins for the next `seconds` of frame time (a touch that begins then reaches
    // nobody, nor do its moves and end): a panel that closed leaves its screen as a closed
    // screen does. A scene pushed meanwhile takes touches at once.
    void holdTouches(double seconds);
    bool touchesHeld() const;

    // --- the Back key (Escape on a keyboard) ---
    // Presses what answers it on the shown scene (its close button, MenuItem::backItemOf), as a
    // tap would. Nothing when no item answers, or while a scene change waits, so that a second
    // press before the next frame cannot close the screen below as well. True when pressed.
    bool backPressed();

    // --- services ---
    RenderDevice& renderDevice();
    FileUtils& fileUtils();
    TextureCache& textureCache();
    SpriteFrameCache& spriteFrameCache();
    TextRasterizer& textRasterizer();
    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    Random& random();

private:
    // worldToFramePixel for a frame drawn at `density` pixels per frame pixel.
    AffineTransform worldToFrame(float density) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
