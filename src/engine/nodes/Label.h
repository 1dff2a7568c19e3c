#pragma once

#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;
struct Image;

// A line or block of UTF-8 text. Its content size is the laid-out text in points (or the fixed
// dimensions when it has them). The text is laid out in points when it is made and again when
// the text or the style changes, in the same lines at every pixel density; it is rasterised for
// the window's pixel density then and again when the density changes. White glyphs: the node's
// colour tints them and its opacity fades them. Anchor (0.5, 0.5).
class Label : public Node {
public:
    // A font file of the asset tree. Null, with a log line, when the font cannot be opened.
    static std::shared_ptr<Label> createWithTTF(std::string_view text, std::string_view fontFile,
                                                float size, Size dimensions = {},
                                                TextHAlignment hAlignment = TextHAlignment::Left,
                                                TextVAlignment vAlignment = TextVAlignment::Top);
    // A system font by family name, drawn with the font of the asset tree that stands in for it
    // (SystemFonts.h): the game's own font for a name the table does not list, with a log line.
    // Null, with a log line, when that font cannot be opened.
    static std::shared_ptr<Label> createWithSystemFont(
        std::string_view text, std::string_view fontName, float size, Size dimensions = {},
        TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);

    Label();
    ~Label() override;

    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    const std::string* text() const override { return &text_; }

    const TextStyle& style() const { return style_; }
    // The whole style at once (what the setters below change one by one).
    void setStyle(const TextStyle& style) { restyle(style); }
    // The lines the text is laid out in, and the size it is set at.
    const TextLayout& layout() const { return layout_; }
    // Wraps lines at this width in points; 0 = no wrapping.
    void setMaxLineWidth(float width);
    // A fixed box in points, the text aligned inside it; (0, 0) lets the box fit the text.
    void setDimensions(Size dimensions);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setFontSize(float size);
    void setBold(bool bold);
    void enableBold() { setBold(true); }

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

private:
    static std::shared_ptr<Label> create(std::string_view text, TextStyle style);
    void restyle(const TextStyle& style);
    // Lays the text out again and rasterises it at that density; false (the label unchanged)
    // when the font fails.
    bool layOut(float pixelsPerPoint);
    // Rasterises the layout at that density; false (the label unchanged) when the font fails.
    bool rasterize(float pixelsPerPoint);
    void useTexture(const Image& image, float pixelsPerPoint);

    std::string text_;
    TextStyle style_;
    TextLayout layout_;
    std::shared_ptr<Texture> texture_;  // null while the text is empty
    float textureDensity_ = 1;          // pixels per point of the texture
    float densityAskedFor_ = 0;         // of the last rasterisation tried
};

}  // namespace engine
