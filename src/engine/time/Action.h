#pragma once

#include <memory>

namespace engine {

class Node;

// A small state machine that changes a node over time. Run with Node::runAction; the
// ActionManager steps it once per frame while its node is on stage.
class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and takes the node's starting state.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds the action lasts: 0 for an instant one, infinity for one that never ends.
    virtual float duration() const { return 0; }
    // After the step that finished the action: the part of that step's dt it did not use, so
    // that a sequence or a repeat hands it on to what comes next.
    virtual float leftoverTime() const { return 0; }
    // Seconds of stepping before the action next changes its node or finishes, so that a loop
    // with nothing else to do may sleep until then; 0 when any step may change the node.
    virtual float secondsUntilChange() const { return 0; }
    // Called once when the action finishes or is removed.
    virtual void stop() { target_ = nullptr; }
    // A fresh, unstarted copy, as repeats and sequences need.
    virtual std::shared_ptr<Action> clone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    Node* target_ = nullptr;  // not owned: the node owns its running actions through the manager
    int tag_ = -1;
};

}  // namespace engine
