#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class TouchListener;

// Hands touches, in world design points, to the listeners bound to the nodes of the running
// scene. A new touch asks the listeners in reverse drawing order (the node drawn on top first);
// every listener that claims it, down to the first swallowing claimer, gets its moves and its
// end. Nodes off stage, invisible (themselves or an ancestor) or paused get nothing; a claimer
// whose node leaves the stage gets no further events. Callbacks may change the tree.
// A touch that begins outside the clip of a node (Node::clipsTouchAt) is hidden from the
// listeners of that node's descendants, as the content drawn there is.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The root is the running scene; null when there is none.
    void touchBegan(Node* root, int id, Vec2 world);
    void touchMoved(int id, Vec2 world);
    void touchEnded(int id, Vec2 world);
    void touchCancelled(int id, Vec2 world);
    // Takes touch `id` away from the listeners of the ancestor's descendants: they get their
    // cancel now and nothing more of it. A scroll view does this when a drag that began on a
    // button inside it turns out to be a scroll. Safe from inside a callback.
    void cancelClaimsWithin(int id, const Node& ancestor);
    // Cancels every touch in flight: its claimers get their cancel now, and its later moves and
    // end reach nobody. The screen changes under the fingers, and a touch acts only on the
    // screen where it went down.
    void cancelAll();
    // Touches in flight, for tests.
    std::size_t activeTouchCount() const { return active_.size(); }

private:
    struct Claim {
        std::weak_ptr<Node> node;
        std::shared_ptr<TouchListener> listener;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Claim> claims;
    };
    enum class Ending { Ended, Cancelled };

    void finish(int id, Vec2 world, Ending ending);
    bool isClaimedBy(int id, const TouchListener& listener) const;

    std::unordered_map<int, ActiveTouch> active_;
};

}  // namespace engine
