#pragma once

#include "engine/base/Geometry.h"
#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Moves the node in a straight line from where it is when the action starts to `destination`.
class MoveTo : public IntervalAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 destination);
    MoveTo(float duration, Vec2 destination);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    Vec2 destination_;
    Vec2 start_;
};

}  // namespace engine
