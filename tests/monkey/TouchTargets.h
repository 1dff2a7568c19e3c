#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace monkey {

// What a finger can aim at on the screen now: the boxes, in world design points, of the nodes
// of a scene that take touches (nodes with touch listeners, menu items, cats) and of the
// pictures shown (houses and panels are often touched through their scene's listener).
class TouchTargets {
public:
    struct Target {
        engine::Rect box;
        std::string what;  // type and picture, for the trace
        bool takesTouches = false;
        bool closes = false;  // a close or back button
    };

    // The visible nodes of the tree, clipped to the visible rectangle; none outside it.
    TouchTargets(const engine::Node& scene, engine::Rect visible);

    const std::vector<Target>& all() const { return targets_; }

private:
    void collect(const engine::Node& node, engine::Rect visible);

    std::vector<Target> targets_;
};

}  // namespace monkey
