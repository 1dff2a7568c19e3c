#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {

struct Touch;

// A vertical scroll view: a window (its content size) onto a taller inner container, clipped
// to the window. It starts scrolled to the top. A touch that begins inside the window drags the
// content; released, it glides on and slows down, and when pulled past either end it springs
// back. No scroll bar is drawn. The view hears a touch before the content does and does not
// swallow it, so buttons inside it still get theirs; once the finger has moved more than a few
// points the touch is a scroll: the content's listeners get their cancel and the content starts
// following the finger. Touches that begin outside the window never reach the content.
class ScrollView : public Node {
public:
    static std::shared_ptr<ScrollView> create(Size viewSize);

    ScrollView();

    // What scrolls: add content here (addChild on the scroll view does it too). Its origin is
    // the bottom-left of the content.
    Node& innerContainer() { return *inner_; }
    // At least the view's size. The top of the content stays where it is.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const { return inner_->contentSize(); }

    // Content goes into the inner container.
    void addChild(std::shared_ptr<Node> child, int localZOrder = 0, int tag = -1);
    void removeAllChildren();

    // The view's size.
    void setContentSize(Size size) override;

    bool isBounceEnabled() const { return bounceEnabled_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }

    // How far the content is scrolled down from its top, in points: 0 at the top,
    // maxScrollOffset() at the bottom, beyond either while it springs back.
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    void jumpToOffset(float offset);
    void scrollToTop() { jumpToOffset(0); }
    void scrollToBottom() { jumpToOffset(maxScrollOffset()); }
    bool isDragging() const { return dragging_; }
    // Gliding or springing back.
    bool isMoving() const;

    // Outside the window.
    bool clipsTouchAt(Vec2 world) const override;
    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentToWorld) override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded();
    float clamped(float offset) const;
    void glide(float dt);
    void springBack(float dt);
    void placeContainer();

    std::shared_ptr<Node> inner_;
    float offset_ = 0;
    float velocity_ = 0;        // points per second, positive scrolls down the content
    float draggedInFrame_ = 0;  // finger travel since the last update
    bool dragging_ = false;
    bool scrolling_ = false;  // the finger has gone past the slop: the touch is a scroll
    bool bounceEnabled_ = true;
};

}  // namespace engine
