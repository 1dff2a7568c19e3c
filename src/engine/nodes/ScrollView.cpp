#include "engine/nodes/ScrollView.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Feel of the scrolling, tuned at 60 frames a second.
constexpr float kGlideKeptPerFrame = 0.95f;     // speed kept each frame while gliding
constexpr float kOvershootKeptPerFrame = 0.6f;  // past an end the glide dies quickly
constexpr float kStopSpeed = 10;                // points per second
constexpr float kPullResistance = 0.5f;         // past an end the content follows at half speed
constexpr float kSpringRate = 12;               // fraction of the overshoot recovered per second
constexpr float kSnapDistance = 0.5f;           // points
constexpr float kVelocitySmoothing = 0.5f;      // weight of the newest frame's finger speed
constexpr float kTouchSlop = 8;                 // points a finger may wander and still tap

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto view = std::make_shared<ScrollView>();
    view->setContentSize(viewSize);
    view->setInnerContainerSize(viewSize);
    view->scheduleUpdate();
    return view;
}

ScrollView::ScrollView() : inner_(Node::create()) {
    Node::addChild(inner_);
    // The listener belongs to this view and is dropped with it, so it may point back at it.
    auto listener = TouchListener::create();
    listener->askedBeforeDescendants = true;
    listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onEnded = [this](const Touch&) { touchEnded(); };
    listener->onCancelled = [this](const Touch&) { touchEnded(); };
    addTouchListener(std::move(listener));
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = contentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    offset_ = clamped(offset_);
    placeContainer();
}

void ScrollView::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    inner_->addChild(std::move(child), localZOrder, tag);
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (inner_) setInnerContainerSize(inner_->contentSize());
}

float ScrollView::maxScrollOffset() const {
    return std::max(0.0f, inner_->contentSize().height - contentSize().height);
}

void ScrollView::jumpToOffset(float offset) {
    offset_ = clamped(offset);
    velocity_ = 0;
    placeContainer();
}

bool ScrollView::isMoving() const {
    return velocity_ != 0 || offset_ != clamped(offset_);
}

float ScrollView::clamped(float offset) const {
    return std::clamp(offset, 0.0f, maxScrollOffset());
}

// Offset 0 puts the top of the content at the top of the view.
void ScrollView::placeContainer() {
    inner_->setPosition({0, contentSize().height - inner_->contentSize().height + offset_});
}

bool ScrollView::clipsTouchAt(Vec2 world) const {
    return !Rect({0, 0}, contentSize()).containsPoint(convertToNodeSpace(world));
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (!isVisible() || clipsTouchAt(touch.location)) return false;
    dragging_ = true;
    scrolling_ = false;
    velocity_ = 0;
    draggedInFrame_ = 0;
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!dragging_) return;
    const Vec2 at = convertToNodeSpace(touch.location);
    Vec2 from = convertToNodeSpace(touch.previousLocation);
    if (!scrolling_) {
        const Vec2 start = convertToNodeSpace(touch.startLocation);
        if ((at - start).length() <= kTouchSlop) return;
        // From here on the touch is a scroll, not a tap on the content; the content catches up
        // with the finger at once.
        scrolling_ = true;
        from = start;
        if (Director::exists()) {
            Director::get().touchDispatcher().cancelClaimsWithin(touch.id, *this);
        }
    }
    float travel = at.y - from.y;
    const bool pastAnEnd =
        offset_ != clamped(offset_) || offset_ + travel != clamped(offset_ + travel);
    if (pastAnEnd && bounceEnabled_) travel *= kPullResistance;
    offset_ += travel;
    if (!bounceEnabled_) offset_ = clamped(offset_);
    draggedInFrame_ += travel;
    placeContainer();
}

void ScrollView::touchEnded() {
    dragging_ = false;
    scrolling_ = false;
    draggedInFrame_ = 0;
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The glide after release starts at the finger's recent speed.
        velocity_ += (draggedInFrame_ / dt - velocity_) * kVelocitySmoothing;
        draggedInFrame_ = 0;
        return;
    }
    if (velocity_ != 0) {
        glide(dt);
    } else if (offset_ != clamped(offset_)) {
        springBack(dt);
    }
}

void ScrollView::glide(float dt) {
    const bool outside = offset_ != clamped(offset_);
    offset_ += velocity_ * dt;
    const float kept = outside ? kOvershootKeptPerFrame : kGlideKeptPerFrame;
    velocity_ *= std::pow(kept, dt * 60);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    if (!bounceEnabled_ && offset_ != clamped(offset_)) {
        offset_ = clamped(offset_);
        velocity_ = 0;
    }
    placeContainer();
}

void ScrollView::springBack(float dt) {
    const float target = clamped(offset_);
    offset_ += (target - offset_) * std::min(1.0f, dt * kSpringRate);
    if (std::fabs(target - offset_) < kSnapDistance) offset_ = target;
    placeContainer();
}

void ScrollView::visit(RenderContext& context, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform nodeToWorld = parentToWorld.after(nodeToParentTransform());
    const Size view = contentSize();
    const Rect world = nodeToWorld.applyToRect({0, 0, view.width, view.height});
    context.device.pushClip(context.worldToFrame.applyToRect(world));
    visitChildren(context, nodeToWorld, true);
    draw(context, nodeToWorld);
    visitChildren(context, nodeToWorld, false);
    context.device.popClip();
}

}  // namespace engine
