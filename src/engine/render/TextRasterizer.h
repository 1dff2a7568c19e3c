#pragma once

#include "engine/render/Image.h"
#include "engine/render/LineBreakRules.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Lays UTF-8 text out in points and turns it into pixels: white glyphs with alpha, so that a
// label's colour tints them. Lines break by measures taken once, at one large size without
// hinting, so that a text breaks into the same lines at every pixel density; each line is then
// drawn at the density's own size and kept within the width it was laid out for. Each font face
// is opened once for measuring and once for drawing, the latter set to the pixel size of the text
// at hand.
class TextRasterizer {
public:
    // The full path of a font file of the asset tree, or nothing when the tree lacks it (for
    // example the asset tree's resolve).
    using FontLocator = std::function<std::optional<std::filesystem::path>(std::string_view)>;

    explicit TextRasterizer(FontLocator fonts);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The rules every text's lines break by; a game adds the words it keeps together.
    LineBreakRules& lineBreakRules();

    // The text laid out as the style asks, in points: the same at every pixel density. Nothing,
    // with one log line, when the font cannot be found or opened.
    std::optional<TextLayout> layOut(const TextStyle& style, std::string_view utf8);

    // A layout of layOut drawn at pixelsPerPoint pixels per point: the layout's size in pixels,
    // rounded up (the fixed dimensions rounded), each line within the width it was laid out for.
    // Empty text gives an empty image sized to the dimensions. Nothing, with one log line, when
    // the font cannot be found or opened, or when the picture would be beyond Image's bounds.
    std::optional<Image> rasterize(const TextStyle& style, const TextLayout& layout,
                                   float pixelsPerPoint);
    // Both at once.
    std::optional<Image> rasterize(const TextStyle& style, std::string_view utf8,
                                   float pixelsPerPoint);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
