#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct RenderContext;
struct SpriteFrame;

// A picture from a file of the asset tree or a named frame of a sprite sheet. Its content size
// starts as the picture's (untrimmed) size in points, pixels divided by the content scale
// factor; setting another content size stretches what is drawn. The node's colour tints the
// picture and its opacity fades it.
class Sprite : public Node {
public:
    // A sprite without a picture, used as a container.
    static std::shared_ptr<Sprite> create();
    // Null, with one log line naming the file, when the picture cannot be loaded.
    static std::shared_ptr<Sprite> create(std::string_view picturePath);
    // Null, with one log line, when no loaded sheet has the frame.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(std::string_view frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame);

    Sprite();
    ~Sprite() override;

    // Shows another frame and resets the content size to the frame's untrimmed size.
    void setSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
    // False (the sprite unchanged, one log line) when no loaded sheet has the frame.
    bool setSpriteFrame(std::string_view frameName);
    const std::shared_ptr<const SpriteFrame>& spriteFrame() const { return frame_; }

    // The whole picture of a file as a frame named after the path; null, with one log line
    // naming the file, when it cannot be loaded.
    static std::shared_ptr<const SpriteFrame> pictureFrame(std::string_view picturePath);
    // Draws a frame over a content rectangle of that size in node points: the untrimmed frame
    // is stretched to the rectangle and its trimmed part drawn at its offset.
    static void drawFrame(RenderContext& context, const AffineTransform& nodeToWorld,
                          const SpriteFrame& frame, Size contentSize, Color4B tint);

    std::string pictureName() const override;
    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

private:
    std::shared_ptr<const SpriteFrame> frame_;
};

}  // namespace engine
