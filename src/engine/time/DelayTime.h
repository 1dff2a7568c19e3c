#pragma once

#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Waits; in a sequence it holds back what follows.
class DelayTime : public IntervalAction {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration);

    std::shared_ptr<Action> clone() const override;
    float secondsUntilChange() const override;

protected:
    void update(float) override {}
};

}  // namespace engine
