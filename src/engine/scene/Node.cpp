/*
 * Implements the tree that scenes are made of: parents own their children, children point back
 * with a plain pointer, and four hooks run down the tree as parts of it enter or leave the stage.
 * Timers and actions live in the director's scheduler and action manager with the node as target,
 * and they are held paused there unless the node is running and not paused. Changes to look or
 * tree ask the director for a redraw. Drawing walks down from visit, passing on each node's
 * transform, and children are sorted only when their order is needed.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <numbers>
#include <typeinfo>

namespace engine {

namespace {

// Timers and actions of one node (not its children) stop or go on where they were.
void pauseTimersAndActions(const Node& node) {
    Director& director = Director::get();
    director.scheduler().pauseTarget(node);
    director.actionManager().pauseTarget(node);
}

void resumeTimersAndActions(const Node& node) {
    Director& director = Director::get();
    director.scheduler().resumeTarget(node);
    director.actionManager().resumeTarget(node);
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child held elsewhere outlives this node and must not keep a pointer to it.
    for (const auto& child : children_) child->parent_ = nullptr;
    if (Director::exists()) {
        Director& director = Director::get();
        director.scheduler().forgetTarget(*this);
        director.actionManager().removeAllActionsFromTarget(*this);
    }
}

// --- the tree ---

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    assert(child && "addChild needs a node");
    assert(!child->parent_ && "the child already has a parent");
    assert(child.get() != this && "a node cannot be its own child");
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    if (tag != -1) child->tag_ = tag;
    // Breaks ties between equal z orders, since std::sort alone does not keep equal elements in
    // order.
    child->arrivalOrder_ = nextArrival_++;
    // Appending keeps the order unless the newcomer sorts before the last child.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) {
        childrenNeedSort_ = true;
    }
    Node& added = *child;
    children_.push_back(std::move(child));
    Director::requestRedraw();
    // Before the enter hooks, because onEnter resumes timers and actions only on a node that is
    // not paused.
    if (paused_ && !added.paused_) added.setPausedRecursively(true);
    if (running_) {
        added.onEnter();
        added.onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node& child) {
    assert(child.parent_ == this && "removeChild needs a child of this node");
    if (child.parent_ != this) return;
    // Keep the child alive through its exit hooks, which may touch the tree.
    const std::shared_ptr<Node> keepAlive = child.shared_from_this();
    // The hooks run while the child is still attached, so parent and scene can still be reached.
    // If a hook detached it already, detachFromParent finds no parent and returns.
    if (child.running_) {
        child.onExitTransitionDidStart();
        child.onExit();
    }
    child.detachFromParent();
}

void Node::removeAllChildren() {
    Director::requestRedraw();
    std::vector<std::shared_ptr<Node>> leaving;
    // The list is emptied first, so a child that an exit hook adds goes into the new list and
    // stays. The leaving ones are released when this method returns, unless held elsewhere.
    leaving.swap(children_);
    childrenNeedSort_ = false;
    for (const auto& child : leaving) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

void Node::detachFromParent() {
    Node* const oldParent = parent_;
    if (!oldParent) return;
    parent_ = nullptr;
    auto& siblings = oldParent->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    // This can drop the last pointer the tree holds; removeChild keeps its own until the call is
    // over. Erasing leaves the others in order, so no sort is needed.
    if (it != siblings.end()) siblings.erase(it);
    Director::requestRedraw();
}

const std::vector<std::shared_ptr<Node>>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is no scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->childrenNeedSort_ = true;
    Director::requestRedraw();
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    std::sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenNeedSort_ = false;
}

// --- geometry ---

void Node::setPosition(Vec2 position) {
    // Like the other geometry and look setters, this asks for a redraw even when the value stays
    // the same.
    Director::requestRedraw();
    position_ = position;
}

void Node::setAnchorPoint(Vec2 anchor) {
    Director::requestRedraw();
    anchorPoint_ = anchor;
}

void Node::setContentSize(Size size) {
    Director::requestRedraw();
    contentSize_ = size;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    Director::requestRedraw();
    ignoreAnchorForPosition_ = ignore;
}

void Node::setRotation(float degreesClockwise) {
    Director::requestRedraw();
    rotation_ = degreesClockwise;
}

void Node::setScale(float scale) {
    Director::requestRedraw();
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scale) {
    Director::requestRedraw();
    scaleX_ = scale;
}

void Node::setScaleY(float scale) {
    Director::requestRedraw();
    scaleY_ = scale;
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    Vec2 pivot = position_;
    // Layers and scenes put their bottom-left corner at the position; they still turn and
    // scale about the anchor.
    if (ignoreAnchorForPosition_) pivot += Vec2(anchor.x * scaleX_, anchor.y * scaleY_);
    float cosine = 1;
    float sine = 0;
    if (rotation_ != 0) {
        const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Clockwise with y up: (x, y) -> (x cos + y sin, -x sin + y cos), after scaling.
    AffineTransform t;
    // At 90 degrees and scale 1, a = 0 and b = -1, so (1, 0) goes to (0, -1): from right to down,
    // a clockwise turn.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor lands on the pivot. A 100 x 50 node with anchor (0.5, 0.5) at
    // (200, 100), unrotated with scale 2, gets tx = 200 - 100 = 100 and ty = 100 - 50 = 50. With
    // the anchor ignored the pivot is (300, 150) and the bottom-left corner lands on (200, 100).
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The parent's transform applies after the ones below it. Nothing is cached, so each call
    // walks up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- look ---

void Node::setVisible(bool visible) {
    Director::requestRedraw();
    visible_ = visible;
}

void Node::setOpacity(std::uint8_t opacity) {
    Director::requestRedraw();
    opacity_ = opacity;
}

void Node::setColor(Color3B color) {
    Director::requestRedraw();
    color_ = color;
}

// --- stage ---

void Node::onEnter() {
    running_ = true;
    if (!paused_) resumeTimersAndActions(*this);
    // A copy: a child's hook may add or remove its siblings.
    const std::vector<std::shared_ptr<Node>> entering = children_;
    for (const auto& child : entering) {
        // Skips a child that an earlier hook removed, and one that a hook already brought on stage
        // through addChild.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<std::shared_ptr<Node>> entering = children_;
    for (const auto& child : entering) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<std::shared_ptr<Node>> leaving = children_;
    for (const auto& child : leaving) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    const std::vector<std::shared_ptr<Node>> leaving = children_;
    for (const auto& child : leaving) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Children leave first, then the node itself. Pausing rather than removing lets a scene that
    // is uncovered later go on where it stopped.
    pauseTimersAndActions(*this);
    running_ = false;
}

void Node::setPausedRecursively(bool paused) {
    // A node off stage only records the flag, and onEnter honours it later. The value overwrites
    // what each descendant had, so resuming a parent also resumes a child paused on its own.
    paused_ = paused;
    if (running_) {
        if (paused) {
            pauseTimersAndActions(*this);
        } else {
            resumeTimersAndActions(*this);
        }
    }
    for (const auto& child : children_) child->setPausedRecursively(paused);
}

// --- time ---

void Node::schedule(std::function<void(float dt)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    // The last argument starts the timer paused when the node is off stage or paused; onEnter or
    // setPausedRecursively resumes it.
    Director::get().scheduler().schedule(std::move(callback), *this, key, interval, repeat, delay,
                                         !running_ || paused_);
}

void Node::scheduleOnce(std::function<void(float dt)> callback, const std::string& key,
                        float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::get().scheduler().unschedule(*this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::get().scheduler().isScheduled(*this, key);
}

void Node::scheduleUpdate() {
    Director::get().scheduler().scheduleUpdate(*this, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    Director::get().scheduler().unscheduleUpdate(*this);
}

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    Director::get().scheduler().unscheduleAllForTarget(*this);
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    assert(action && "runAction needs an action");
    // Taken before the pointer is moved away. The caller does not own the action through it, so
    // the result is usable only while something else keeps the action.
    Action* const started = action.get();
    Director::get().actionManager().addAction(std::move(action), *this, !running_ || paused_);
    return started;
}

void Node::stopAction(const Action& action) {
    Director::get().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::get().actionManager().removeActionByTag(tag, *this);
}

void Node::stopAllActions() {
    Director::get().actionManager().removeAllActionsFromTarget(*this);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::get().actionManager().numberOfRunningActions(*this);
}

// --- touches ---

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    assert(listener && "addTouchListener needs a listener");
    touchListeners_.push_back(std::move(listener));
}

void Node::removeAllTouchListeners() {
    touchListeners_.clear();
}

// --- drawing ---

void Node::visit(RenderContext& context, const AffineTransform& parentToWorld) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform nodeToWorld = parentToWorld.after(nodeToParentTransform());
    visitChildren(context, nodeToWorld, true);
    draw(context, nodeToWorld);
    visitChildren(context, nodeToWorld, false);
}

void Node::draw(RenderContext&, const AffineTransform&) {}

void Node::visitChildren(RenderContext& context, const AffineTransform& nodeToWorld, bool before) {
    sortChildrenIfNeeded();
    // Take children with z -1, 0 and 2: the first pass draws -1 and stops at 0, the second skips
    // -1 and draws 0 and 2. The loop walks children_ itself, so drawing must not add or remove
    // children of this node.
    for (const auto& child : children_) {
        if ((child->localZOrder_ < 0) != before) {
            if (before) break;  // sorted: the rest are drawn after this node
            continue;
        }
        child->visit(context, nodeToWorld);
    }
}

// --- description ---

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The raw name serves when demangling fails; on success engine::Node is cut down to Node
    // below. The demangled buffer comes from malloc, hence free.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const auto lastColons = name.rfind("::");
    if (lastColons != std::string::npos) name.erase(0, lastColons + 2);
    return name;
}

}  // namespace engine
