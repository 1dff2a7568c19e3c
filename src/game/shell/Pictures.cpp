/*
 * Loads a picture, sizes and places it, and hands it to the parent. The plain pointer is taken
 * before the move and is valid while the sprite lives.
 */
#include "game/shell/Pictures.h"

#include "engine/nodes/Sprite.h"

#include <utility>

namespace pl {

engine::Sprite* placePicture(engine::Node& parent, std::string_view path, engine::Vec2 position,
                             engine::Size size, int z, engine::Vec2 anchor) {
    auto picture = engine::Sprite::create(path);
    if (!picture) return nullptr;
    picture->setContentSize(size);
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    engine::Sprite* placed = picture.get();
    parent.addChild(std::move(picture), z);
    return placed;
}

}  // namespace pl
