#include "engine/input/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Shared ownership keeps node and listener alive while earlier callbacks remove them from the
// tree.
struct Candidate {
    std::shared_ptr<Node> node;
    std::shared_ptr<TouchListener> listener;
};

// Listeners of visible nodes in drawing order: children with z < 0, the node, the others.
// Listeners asked before the node's descendants come after them all, as the list is asked from
// its end.
void collectInDrawingOrder(const std::shared_ptr<Node>& node, std::vector<Candidate>& out) {
    // Returning here drops the whole subtree, so a hidden parent hides its descendants' listeners.
    if (!node->isVisible()) return;
    const auto& children = node->children();
    auto child = children.begin();
    // Relies on children being sorted by ascending z. Children at -1, 0 and 2 give the list -1,
    // node, 0, 2, which is asked as 2, 0, node, -1.
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) {
        collectInDrawingOrder(*child, out);
    }
    const auto& listeners = node->touchListeners();
    for (const auto& listener : listeners) {
        if (!listener->askedBeforeDescendants) out.push_back({node, listener});
    }
    for (; child != children.end(); ++child) collectInDrawingOrder(*child, out);
    for (const auto& listener : listeners) {
        if (listener->askedBeforeDescendants) out.push_back({node, listener});
    }
}

bool isVisibleOnStage(const Node& node) {
    if (!node.isRunning()) return false;
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool isClippedAt(const Node& node, Vec2 world) {
    // Starts at the parent: a node's own clip limits its descendants, not its own listeners.
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (n->clipsTouchAt(world)) return true;
    }
    return false;
}

bool isDescendant(const Node& node, const Node& ancestor) {
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (n == &ancestor) return true;
    }
    return false;
}

// Compares by identity, so a listener unbound by an earlier callback is recognised even though a
// copied claim still holds it.
bool isBound(const Node& node, const TouchListener& listener) {
    const auto& bound = node.touchListeners();
    return std::any_of(bound.begin(), bound.end(),
                       [&listener](const auto& l) { return l.get() == &listener; });
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::touchBegan(Node* root, int id, Vec2 world) {
    if (active_.contains(id)) {
        log("touch " + std::to_string(id) + " began again before it ended; cancelling the first");
        // Ends the first sequence for its claimers before the id is reused, so its claims can't
        // mix with the new ones.
        finish(id, world, Ending::Cancelled);
    }
    ActiveTouch& active = active_[id];
    // All three positions start at the same point, so the first move measures its step from where
    // the touch began.
    active.touch = Touch{id, world, world, world};
    // With no scene the touch stays registered without claims; its later moves and end reach
    // nobody.
    if (!root) return;

    std::vector<Candidate> candidates;
    collectInDrawingOrder(root->shared_from_this(), candidates);
    // Copied out because a callback may end this touch, which erases the entry `active` refers to.
    const Touch touch = active.touch;
    std::vector<Claim> claims;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        Node& node = *it->node;
        TouchListener& listener = *it->listener;
        // An earlier callback may have hidden, removed or paused this node.
        if (!listener.enabled || !listener.onBegan || node.isPaused() || !isVisibleOnStage(node) ||
            isClippedAt(node, world) || !isBound(node, listener)) {
            continue;
        }
        if (!listener.onBegan(touch)) continue;
        claims.push_back({it->node, it->listener});
        if (listener.swallowTouches) break;
    }
    // Callbacks may have begun or ended touches; look the entry up again.
    const auto entry = active_.find(id);
    // Claims are stored once all listeners have been asked. If a callback ended the touch, the
    // entry is gone and isn't recreated.
    if (entry != active_.end()) entry->second.claims = std::move(claims);
}

void TouchDispatcher::touchMoved(int id, Vec2 world) {
    const auto entry = active_.find(id);
    if (entry == active_.end()) return;
    Touch& stored = entry->second.touch;
    // Shift before overwriting, so the difference is one step: after moves to 14 and then 20,
    // previousLocation is 14 and location 20.
    stored.previousLocation = stored.location;
    stored.location = world;
    const Touch touch = stored;
    // A copy: a callback may end this touch or begin others.
    const std::vector<Claim> claims = entry->second.claims;
    for (const Claim& claim : claims) {
        const std::shared_ptr<Node> node = claim.node.lock();
        // The isClaimedBy test matters when an earlier callback in this loop ended the touch or
        // called cancelClaimsWithin: the copied list still names listeners that have lost it.
        if (!node || !node->isRunning() || node->isPaused() || !isBound(*node, *claim.listener) ||
            !isClaimedBy(id, *claim.listener)) {
            continue;
        }
        if (claim.listener->enabled && claim.listener->onMoved) claim.listener->onMoved(touch);
    }
}

void TouchDispatcher::touchEnded(int id, Vec2 world) {
    finish(id, world, Ending::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 world) {
    finish(id, world, Ending::Cancelled);
}

void TouchDispatcher::cancelClaimsWithin(int id, const Node& ancestor) {
    const auto entry = active_.find(id);
    if (entry == active_.end()) return;
    std::vector<Claim> kept;
    std::vector<Claim> taken;
    for (const Claim& claim : entry->second.claims) {
        // The ancestor's own claims are kept, since isDescendant excludes the node itself. Claims
        // of destroyed nodes stay too, and are skipped when events are delivered.
        const std::shared_ptr<Node> node = claim.node.lock();
        (node && isDescendant(*node, ancestor) ? taken : kept).push_back(claim);
    }
    // Stored before any callback runs, so a touchMoved loop in progress already sees the taken
    // claims as gone.
    entry->second.claims = std::move(kept);
    const Touch touch = entry->second.touch;
    for (const Claim& claim : taken) {
        const std::shared_ptr<Node> node = claim.node.lock();
        if (!node || !node->isRunning() || node->isPaused() || !isBound(*node, *claim.listener)) {
            continue;
        }
        if (claim.listener->enabled && claim.listener->onCancelled) {
            claim.listener->onCancelled(touch);
        }
    }
}

void TouchDispatcher::cancelAll() {
    while (!active_.empty()) {
        const auto first = active_.begin();
        finish(first->first, first->second.touch.location, Ending::Cancelled);
    }
}

bool TouchDispatcher::isClaimedBy(int id, const TouchListener& listener) const {
    const auto entry = active_.find(id);
    if (entry == active_.end()) return false;
    const auto& claims = entry->second.claims;
    return std::any_of(claims.begin(), claims.end(),
                       [&listener](const Claim& c) { return c.listener.get() == &listener; });
}

void TouchDispatcher::finish(int id, Vec2 world, Ending ending) {
    auto entry = active_.find(id);
    if (entry == active_.end()) return;
    ActiveTouch finished = std::move(entry->second);
    // Erased before the callbacks, so a handler that ends the same id again finds nothing, and one
    // that begins it anew gets a fresh entry.
    active_.erase(entry);
    finished.touch.previousLocation = finished.touch.location;
    finished.touch.location = world;
    for (const Claim& claim : finished.claims) {
        const std::shared_ptr<Node> node = claim.node.lock();
        if (!node || !node->isRunning() || node->isPaused() || !isBound(*node, *claim.listener)) {
            continue;
        }
        const auto& handler =
            ending == Ending::Ended ? claim.listener->onEnded : claim.listener->onCancelled;
        if (claim.listener->enabled && handler) handler(finished.touch);
    }
}

}  // namespace engine
