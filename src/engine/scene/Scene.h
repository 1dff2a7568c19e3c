#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Sized to the window (the design size); ignores its anchor for
// positioning. Pushed on and popped off the director's scene stack.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
};

}  // namespace engine
