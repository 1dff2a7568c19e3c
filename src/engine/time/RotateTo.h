#pragma once

#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Turns the node from its rotation when the action starts to `degrees` (clockwise). The turn
// is the plain difference, without wrapping: from 0 to 270 it turns three quarters clockwise.
class RotateTo : public IntervalAction {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    float end_;
    float start_ = 0;
};

}  // namespace engine
