#pragma once

#include "engine/time/IntervalAction.h"

#include <functional>
#include <memory>

namespace engine {

// Calls a function with the progress, 0 to 1, at every step for its duration: for what no
// other action moves, such as a number counting up on a label. The last call is with 1.
class Tween : public IntervalAction {
public:
    static std::shared_ptr<Tween> create(float duration, std::function<void(float)> apply);
    Tween(float duration, std::function<void(float)> apply);

    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    std::function<void(float)> apply_;
};

}  // namespace engine
