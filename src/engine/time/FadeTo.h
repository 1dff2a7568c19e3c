#pragma once

#include "engine/time/IntervalAction.h"

#include <cstdint>
#include <memory>

namespace engine {

// Changes the node's opacity from its value when the action starts to `opacity` (0..255).
class FadeTo : public IntervalAction {
public:
    static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

}  // namespace engine
