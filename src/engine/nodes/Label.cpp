#include "engine/nodes/Label.h"

#include "engine/nodes/NodeTint.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

TextStyle styleOf(std::string_view font, float size, Size dimensions, TextHAlignment hAlignment,
                  TextVAlignment vAlignment) {
    TextStyle style;
    style.font = std::string(font);
    style.size = size;
    style.dimensions = dimensions;
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    return style;
}

}  // namespace

std::shared_ptr<Label> Label::createWithTTF(std::string_view text, std::string_view fontFile,
                                            float size, Size dimensions, TextHAlignment hAlignment,
                                            TextVAlignment vAlignment) {
    return create(text, styleOf(fontFile, size, dimensions, hAlignment, vAlignment));
}

std::shared_ptr<Label> Label::createWithSystemFont(std::string_view text, std::string_view fontName,
                                                   float size, Size dimensions,
                                                   TextHAlignment hAlignment,
                                                   TextVAlignment vAlignment) {
    return create(text, styleOf(fontName, size, dimensions, hAlignment, vAlignment));
}

std::shared_ptr<Label> Label::create(std::string_view text, TextStyle style) {
    auto label = std::make_shared<Label>();
    label->text_ = std::string(text);
    label->style_ = std::move(style);
    // The rasteriser writes the log line naming the font.
    if (!label->rasterize(Director::get().pixelsPerPoint())) return nullptr;
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

void Label::setString(std::string_view text) {
    if (text == text_) return;
    const std::string previous = std::move(text_);
    text_ = std::string(text);
    if (!rasterize(Director::get().pixelsPerPoint())) text_ = previous;
}

void Label::setMaxLineWidth(float width) {
    TextStyle style = style_;
    style.maxLineWidth = width;
    restyle(style);
}

void Label::setDimensions(Size dimensions) {
    TextStyle style = style_;
    style.dimensions = dimensions;
    restyle(style);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    TextStyle style = style_;
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    restyle(style);
}

void Label::setFontSize(float size) {
    TextStyle style = style_;
    style.size = size;
    restyle(style);
}

void Label::setBold(bool bold) {
    TextStyle style = style_;
    style.bold = bold;
    restyle(style);
}

void Label::restyle(const TextStyle& style) {
    if (style == style_) return;
    const TextStyle previous = style_;
    style_ = style;
    if (!rasterize(Director::get().pixelsPerPoint())) style_ = previous;
}

bool Label::rasterize(float pixelsPerPoint) {
    const auto image = Director::get().textRasterizer().rasterize(style_, text_, pixelsPerPoint);
    if (!image) return false;
    const auto again = [style = style_, text = text_, pixelsPerPoint] {
        return Director::get().textRasterizer().rasterize(style, text, pixelsPerPoint);
    };
    texture_ = image->empty()
                   ? nullptr
                   : Director::get().renderDevice().createRestorableTexture(*image, again);
    rasterizedFor_ = pixelsPerPoint;
    setContentSize(Size(static_cast<float>(image->width), static_cast<float>(image->height)) /
                   pixelsPerPoint);
    return true;
}

void Label::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    // The window's density changed (another screen, a resize): lay out again so text stays crisp.
    if (context.pixelsPerPoint != rasterizedFor_ && !rasterize(context.pixelsPerPoint)) {
        rasterizedFor_ = context.pixelsPerPoint;  // keep the old pixels rather than retry
    }
    if (!texture_ || opacity() == 0) return;
    const Size size = contentSize();
    const auto w = static_cast<float>(texture_->pixelWidth());
    const auto h = static_cast<float>(texture_->pixelHeight());
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    const TexturedVertex corners[4] = {
        {toFrame.apply({0, size.height}), {0, 0}},
        {toFrame.apply({size.width, size.height}), {w, 0}},
        {toFrame.apply({size.width, 0}), {w, h}},
        {toFrame.apply({0, 0}), {0, h}},
    };
    context.device.drawTexturedQuad(*texture_, corners, tintOf(*this));
}

}  // namespace engine
