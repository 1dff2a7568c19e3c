#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A named picture inside a sprite sheet. All sizes in texture pixels.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    std::string name;
    Rect rect;             // the trimmed rectangle in the texture, origin top-left; unrotated w, h
    bool rotated = false;  // stored turned 90 degrees clockwise in the texture
    Vec2 offset;           // centre of the trimmed rectangle from the centre of the frame, y up
    Size originalSize;     // the untrimmed size
};

}  // namespace engine
