#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class TouchListener;
struct RenderContext;

// The element of the scene tree. The tree owns its children; creation returns an owning
// handle. A node may remove itself, or pop its scene, from inside its own touch handler, timer
// or action callback: the engine keeps it alive until the callback returns.
//
// Geometry: position is where the anchor point sits in the parent's coordinates; the anchor is
// a fraction of the content size; rotation is in degrees, positive clockwise; scale and
// rotation turn about the anchor. Default anchor (0, 0); sprites, labels and menu items use
// (0.5, 0.5); layers and scenes ignore their anchor for positioning until told otherwise.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- the tree ---
    // Adds a child that has no parent; children are drawn, and hit-tested, in z order, equal z
    // in the order they were added.
    void addChild(std::shared_ptr<Node> child, int localZOrder = 0, int tag = -1);
    void removeChild(Node& child);
    void removeAllChildren();
    void removeFromParent();
    Node* parent() const { return parent_; }
    // In drawing order.
    const std::vector<std::shared_ptr<Node>>& children() const;
    Node* childByTag(int tag) const;
    // The scene this node is in, if any.
    class Scene* scene() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int localZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    // --- geometry ---
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when scaleX equals scaleY.
    float scale() const { return scaleX_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The axis-aligned box of the content rectangle after the node's transform, in the parent's
    // coordinates.
    Rect boundingBox() const;

    // --- look ---
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // 0..255; applies to this node only, not to its children.
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity);
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color);

    // --- stage ---
    // True between onEnter and onExit: the node is in the tree of the scene on top of the
    // stack. A covered scene has had its exit hooks, so its nodes are not running.
    bool isRunning() const { return running_; }
    // Hooks, called down the subtree when the node's scene enters or leaves the stage. An
    // override must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();

    // --- time ---
    // Runs callback every interval seconds (0 = every frame): first after `delay` seconds when
    // delay > 0, else one interval after this call; then `repeat` more times (kRepeatForever
    // for ever). At most once a frame.
    // A timer with the same key replaces the earlier one. Timers run only while the node is on
    // stage and its scene is not covered.
    void schedule(std::function<void(float dt)> callback, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float dt)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllCallbacks();

    // Starts an action on this node and returns it (non-owning). Actions run only while the
    // node is on stage and its scene is not covered.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(const Action& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    std::size_t numberOfRunningActions() const;

    // --- touches ---
    // Binds a listener to this node; it is asked in this node's drawing order.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeAllTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    // True when this node clips its children and the world point lies outside the clip: a touch
    // that begins there is hidden from the listeners of its descendants (not from its own), as
    // what is drawn there is hidden. Plain nodes clip nothing.
    virtual bool clipsTouchAt(Vec2 /*world*/) const { return false; }

    // --- drawing ---
    // Draws this node and its subtree; nodeToParent of every node is applied on the way down.
    virtual void visit(RenderContext& context, const AffineTransform& parentToWorld);
    // Draws this node alone; nodeToWorld maps its content rectangle to world points.
    virtual void draw(RenderContext& context, const AffineTransform& nodeToWorld);

    // --- description, for dumps and logs ---
    // The class name without namespace, game classes included.
    std::string typeName() const;
    // Sprites and menu items: the picture file or frame shown, "" when none.
    virtual std::string pictureName() const { return {}; }
    // Labels: the text shown.
    virtual const std::string* text() const { return nullptr; }

protected:
    // Pausing of covered scenes: timers, actions and touches stop and resume where they were.
    virtual void setPausedRecursively(bool paused);
    bool isPaused() const { return paused_; }
    // Visits children with z < 0, then draws, then children with z >= 0.
    void visitChildren(RenderContext& context, const AffineTransform& nodeToWorld, bool before);

private:
    friend class TouchDispatcher;  // skips paused nodes

    void sortChildrenIfNeeded() const;
    void detachFromParent();

    Node* parent_ = nullptr;  // not owned: the parent owns this node
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenNeedSort_ = false;
    std::uint64_t arrivalOrder_ = 0;
    std::uint64_t nextArrival_ = 0;

    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool paused_ = false;

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
};

}  // namespace engine
