#pragma once

#include "engine/base/Color.h"
#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Changes the node's colour from its colour when the action starts to `colour`.
class TintTo : public IntervalAction {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B colour);
    TintTo(float duration, Color3B colour);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace engine
