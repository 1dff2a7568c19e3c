#include "engine/scene/SceneTransition.h"

#include "engine/base/Geometry.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

SceneTransition::SceneTransition(Kind kind, std::shared_ptr<Scene> moving,
                                 std::shared_ptr<Scene> still)
    : kind_(kind),
      moving_(std::move(moving)),
      still_(std::move(still)),
      duration_(kind == Kind::Open ? kOpenSeconds : kCloseSeconds) {}

void SceneTransition::advance(float dt) {
    elapsed_ = std::min(duration_, elapsed_ + dt);
}

// An opening screen slows as it arrives; a closing one gathers speed as it goes.
float SceneTransition::lowering() const {
    const float t = elapsed_ / duration_;
    if (kind_ == Kind::Open) {
        const float left = 1 - t;
        return left * left * left;
    }
    return t * t;
}

void SceneTransition::draw(RenderContext& context, float height) const {
    if (still_) still_->visit(context, AffineTransform::identity());
    const AffineTransform lowered{1, 0, 0, 1, 0, -height * lowering()};
    moving_->visit(context, lowered);
}

}  // namespace engine
