#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <memory>

namespace pl {

// The clouds over the garden's sky, drifting slowly to the right; each comes round again from
// the left once it has gone past the garden picture's right edge. They all move a little, in one
// step, a few times a second rather than every frame: a sky so slow needs no more, and a garden
// left alone stays cheap to show.
class GardenSky : public engine::Node {
public:
    static constexpr float kPointsPerSecond = 1.2f;
    static constexpr float kStepSeconds = 0.25f;

    // A sky for the picture drawn over the world x span [left, right].
    static std::shared_ptr<GardenSky> create(float left, float right);

    // A cloud `width` points wide centred at `centre` (world points); false, and no cloud, when
    // its picture cannot be loaded.
    bool addCloud(engine::Vec2 centre, float width);

private:
    void drift();

    float left_ = 0;
    float right_ = 0;
};

}  // namespace pl
