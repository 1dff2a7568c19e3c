#pragma once

#include "engine/nodes/MenuItem.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SpriteFrame;

// A button made of pictures: the normal one, and another shown while it is pressed (without
// another, the normal one darker). Each picture is a frame of a loaded sprite sheet or a picture
// file of the asset tree. Its content size is the normal picture's size in points.
class MenuItemImage : public MenuItem {
public:
    // Null, with a log line, when the normal picture cannot be loaded. An empty or missing
    // selected picture, or the normal one named again, makes a button of one picture.
    static std::shared_ptr<MenuItemImage> create(std::string_view normalPicture,
                                                 std::string_view selectedPicture,
                                                 Callback callback = {});

    // The picture shown now.
    std::string pictureName() const override;
    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

private:
    const SpriteFrame& shownFrame() const;

    std::shared_ptr<const SpriteFrame> normal_;
    std::shared_ptr<const SpriteFrame> selected_;
};

}  // namespace engine
