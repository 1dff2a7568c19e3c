#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
}

namespace pl {

// The name at the top of a gift or cat cell: the game font at size 8, on one line, centred in
// a box of the given size. A name too wide for the box is set in a smaller size, so that it
// stays whole instead of breaking into a second line that the strip cannot hold. Null when the
// font cannot be opened.
std::shared_ptr<engine::Label> cellNameLabel(std::string_view name, engine::Size box);

}  // namespace pl
