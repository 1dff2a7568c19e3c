#pragma once

#include "engine/time/FadeTo.h"

#include <memory>

namespace engine {

// Fades the node to fully transparent (0) from its opacity when the action starts.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration);

    std::shared_ptr<Action> clone() const override;
};

}  // namespace engine
