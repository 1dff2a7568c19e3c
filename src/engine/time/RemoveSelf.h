#pragma once

#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Removes the node from its parent on its first step; a node without a parent stays as it is.
// The tree owned the node, so it is destroyed once the step returns unless someone else holds it.
class RemoveSelf : public IntervalAction {
public:
    static std::shared_ptr<RemoveSelf> create();
    RemoveSelf();

    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;
};

}  // namespace engine
