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
    if (!label->layOut(Director::get().pixelsPerPoint())) return nullptr;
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
    if (!layOut(Director::get().pixelsPerPoint())) text_ = previous;
}

void Label::setMaxLineWidth(float width) {
    // Changes a copy, so that restyle can compare it with the current style and restore that one
    // if needed.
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
    if (!layOut(Director::get().pixelsPerPoint())) style_ = previous;
}

bool Label::layOut(float pixelsPerPoint) {
    TextRasterizer& rasterizer = Director::get().textRasterizer();
    std::optional<TextLayout> layout = rasterizer.layOut(style_, text_);
    if (!layout) return false;
    const auto image = rasterizer.rasterize(style_, *layout, pixelsPerPoint);
    if (!image) return false;
    layout_ = std::move(*layout);
    setContentSize(layout_.size);
    useTexture(*image, pixelsPerPoint);
    return true;
}

bool Label::rasterize(float pixelsPerPoint) {
    const auto image = Director::get().textRasterizer().rasterize(style_, layout_, pixelsPerPoint);
    if (!image) return false;
    useTexture(*image, pixelsPerPoint);
    return true;
}

void Label::useTexture(const Image& image, float pixelsPerPoint) {
    const auto again = [style = style_, layout = layout_, pixelsPerPoint] {
        return Director::get().textRasterizer().rasterize(style, layout, pixelsPerPoint);
    };
    texture_ = image.empty() ? nullptr
                             : Director::get().renderDevice().createRestorableTexture(image, again);
    textureDensity_ = pixelsPerPoint;
    densityAskedFor_ = pixelsPerPoint;
}

void Label::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    // The window's density changed (another screen, a resize): the same lines drawn again at the
    // new density, so that text stays crisp. When that fails the old pixels stay, not retried.
    if (context.pixelsPerPoint != densityAskedFor_) {
        densityAskedFor_ = context.pixelsPerPoint;
        rasterize(context.pixelsPerPoint);
    }
    if (!texture_ || opacity() == 0) return;
    // One texture pixel per frame pixel, from the top left corner of the text's box: the
    // picture is the box rounded to whole pixels.
    const auto w = static_cast<float>(texture_->pixelWidth());
    const auto h = static_cast<float>(texture_->pixelHeight());
    const float top = contentSize().height;
    const float right = w / textureDensity_;
    const float bottom = top - h / textureDensity_;
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    const TexturedVertex corners[4] = {
        {toFrame.apply({0, top}), {0, 0}},
        {toFrame.apply({right, top}), {w, 0}},
        {toFrame.apply({right, bottom}), {w, h}},
        {toFrame.apply({0, bottom}), {0, h}},
    };
    context.device.drawTexturedQuad(*texture_, corners, tintOf(*this));
}

}  // namespace engine
