#pragma once

#include <memory>

namespace engine {

class Scene;
struct RenderContext;

// How a screen is seen to open or close: for a moment the screen that opens rises from the
// bottom over the one it covers, and the one that closes sinks away off the one it uncovers.
// Only the drawing moves; the stack has changed already and touches go to the top screen from
// the first frame. The transition holds both screens until it is done.
class SceneTransition {
public:
    static constexpr float kOpenSeconds = 0.22f;
    static constexpr float kCloseSeconds = 0.18f;

    enum class Kind { Open, Close };

    // `moving` is the screen that opens or closes, `still` the one beneath it.
    SceneTransition(Kind kind, std::shared_ptr<Scene> moving, std::shared_ptr<Scene> still);

    void advance(float dt);
    bool isDone() const { return elapsed_ >= duration_; }
    // How far below its place the moving screen is drawn now, as a share of the screen's height:
    // 1 wholly below, 0 in place.
    float lowering() const;
    // Draws the still screen, then the moving one lowered by `height` points times lowering().
    void draw(RenderContext& context, float height) const;

private:
    Kind kind_;
    std::shared_ptr<Scene> moving_;
    std::shared_ptr<Scene> still_;
    float duration_;
    float elapsed_ = 0;
};

}  // namespace engine
