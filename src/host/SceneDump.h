#pragma once

#include <string>

namespace engine {
class Director;
}

namespace host {

// The scene stack and its node trees as the JSON that scripted play's `dump` writes: frame,
// visible rectangle, content scale, and every scene from the bottom of the stack up.
std::string dumpScenes(engine::Director& director);

}  // namespace host
