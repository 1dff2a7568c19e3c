#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions of a node off stage, or of a paused node, do not
// advance. Safe against actions and callbacks that add, stop or remove actions and nodes while
// update() walks the list.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(std::shared_ptr<Action> action, Node& target, bool paused);
    void removeAction(const Action& action);
    void removeAllActionsFromTarget(const Node& target);
    void removeActionByTag(int tag, const Node& target);
    void pauseTarget(const Node& target);
    void resumeTarget(const Node& target);
    std::size_t numberOfRunningActions(const Node& target) const;

    // Seconds of frame time from the last update until a running action next changes its node
    // or finishes: 0 when one changes it on every frame, infinity when none runs.
    double secondsUntilNextChange() const;

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
