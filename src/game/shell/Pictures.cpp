#include "game/shell/Pictures.h"

#include "engine/nodes/Sprite.h"

#include <utility>

namespace pl {

std::shared_ptr<engine::Sprite> sizedPicture(std::string_view path, engine::Size size) {
    auto picture = engine::Sprite::create(path);
    if (picture) picture->setContentSize(size);
    return picture;
}

engine::Sprite* placePicture(engine::Node& parent, std::string_view path, engine::Vec2 position,
                             engine::Size size, int z, engine::Vec2 anchor) {
    auto picture = sizedPicture(path, size);
    if (!picture) return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    engine::Sprite* placed = picture.get();
    parent.addChild(std::move(picture), z);
    return placed;
}

}  // namespace pl
