#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace pl {

// The sky and garden behind the catch game: a faintly breathing back picture, a front one, and
// two clouds drifting slowly to the right, wrapping round to the left edge.
class PLCatchBGSprite : public engine::Sprite {
public:
    // Cloud drift in points per rendered frame; it follows the frame rate on purpose.
    static constexpr float kCloud1Drift = 0.05f;
    static constexpr float kCloud2Drift = 0.1f;

    static std::shared_ptr<PLCatchBGSprite> create();

    // Every cat gets the same background; the pid is not used. Always true. A picture that
    // cannot be loaded is left out; without both clouds nothing moves.
    bool initWithPid(int pid);

    // Moves the clouds by one frame's drift, whatever dt is.
    void update(float dt) override;

    engine::Sprite* back1() const { return back1_; }
    engine::Sprite* back2() const { return back2_; }
    engine::Sprite* cloud1() const { return cloud1_; }
    engine::Sprite* cloud2() const { return cloud2_; }

private:
    engine::Sprite* addLayer(const char* picture, engine::Vec2 position, engine::Size size);
    void startBreathing();
    void drift(engine::Sprite& cloud, float distance) const;

    float width_ = 0;
    // Owned by the tree.
    engine::Sprite* back1_ = nullptr;
    engine::Sprite* back2_ = nullptr;
    engine::Sprite* cloud1_ = nullptr;
    engine::Sprite* cloud2_ = nullptr;
};

}  // namespace pl
