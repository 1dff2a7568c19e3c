#pragma once

#include "engine/time/IntervalAction.h"

#include <functional>
#include <memory>

namespace engine {

// Calls a function once, on its first step, and is done. The function may remove the node,
// stop actions or pop the scene: the engine keeps the node alive until the call returns.
class CallFunc : public IntervalAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function);

    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    std::function<void()> function_;
};

}  // namespace engine
