#pragma once

#include "engine/base/Geometry.h"

#include <string_view>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace pl {

// The picture stretched to size, its anchor point (the centre unless told otherwise) at
// position, added to parent at z. Returns the sprite, which the parent owns; null, with nothing
// added, when the picture cannot be loaded.
engine::Sprite* placePicture(engine::Node& parent, std::string_view path, engine::Vec2 position,
                             engine::Size size, int z = 0, engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace pl
