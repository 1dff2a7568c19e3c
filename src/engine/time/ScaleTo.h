#pragma once

#include "engine/time/IntervalAction.h"

#include <memory>

namespace engine {

// Scales the node from its scale when the action starts to the given one.
class ScaleTo : public IntervalAction {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;

protected:
    void update(float progress) override;

private:
    float endX_;
    float endY_;
    float startX_ = 1;
    float startY_ = 1;
};

}  // namespace engine
