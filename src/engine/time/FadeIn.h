#pragma once

#include "engine/time/FadeTo.h"

#include <memory>

namespace engine {

// Fades the node to full opacity (255) from its opacity when the action starts.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration);

    std::shared_ptr<Action> clone() const override;
};

}  // namespace engine
