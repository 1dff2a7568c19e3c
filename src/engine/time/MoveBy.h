#pragma once

#include "engine/base/Geometry.h"
#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Moves the node by `offset` from where it is when the action starts.
class MoveBy : public IntervalAction {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 offset);
    MoveBy(float duration, Vec2 offset);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    Vec2 offset_;
    Vec2 start_;
};

}  // namespace engine
