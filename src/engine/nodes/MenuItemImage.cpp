#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/NodeTint.h"
#include "engine/nodes/Sprite.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A loaded sheet's frame takes precedence over a picture file of the same name.
std::shared_ptr<const SpriteFrame> loadPicture(std::string_view picture) {
    if (auto frame = Director::get().spriteFrameCache().spriteFrame(picture)) return frame;
    return Sprite::pictureFrame(picture);
}

}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normalPicture,
                                                     std::string_view selectedPicture,
                                                     Callback callback) {
    auto normal = loadPicture(normalPicture);
    if (!normal) return nullptr;
    auto item = std::make_shared<MenuItemImage>();
    const bool onePicture = selectedPicture.empty() || selectedPicture == normalPicture;
    item->selected_ = onePicture ? nullptr : loadPicture(selectedPicture);
    if (!item->selected_) item->selected_ = normal;
    item->setContentSize(normal->originalSize / Director::get().contentScaleFactor());
    item->normal_ = std::move(normal);
    item->setCallback(std::move(callback));
    return item;
}

std::string MenuItemImage::pictureName() const {
    return shownFrame().name;
}

const SpriteFrame& MenuItemImage::shownFrame() const {
    return isSelected() ? *selected_ : *normal_;
}

void MenuItemImage::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    const Color4B tint = tintOf(*this);
    const Size content = contentSize();
    if (!isSelected()) {
        Sprite::drawFrame(context, nodeToWorld, *normal_, content, tint);
        return;
    }
    if (selected_ == normal_) {
        const Color3B shaded = darkened(color(), kPressedShade);
        Sprite::drawFrame(context, nodeToWorld, *normal_, content,
                          {shaded.r, shaded.g, shaded.b, tint.a});
        return;
    }
    // A pressed picture of another size keeps its own size, centred on the button.
    const Size size = selected_->originalSize / Director::get().contentScaleFactor();
    const AffineTransform centred{
        1, 0, 0, 1, (content.width - size.width) / 2, (content.height - size.height) / 2};
    Sprite::drawFrame(context, nodeToWorld.after(centred), *selected_, size, tint);
}

}  // namespace engine
