#pragma once

#include "engine/render/Image.h"
#include "engine/render/TextStyle.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Turns UTF-8 text into pixels: white glyphs with alpha, so that a label's colour tints them.
// Each font face is opened once and kept, and set to the pixel size of the text at hand.
class TextRasterizer {
public:
    // The full path of a font file of the asset tree, or nothing when the tree lacks it (for
    // example the asset tree's resolve).
    using FontLocator = std::function<std::optional<std::filesystem::path>(std::string_view)>;

    explicit TextRasterizer(FontLocator fonts);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The laid-out text drawn at pixelsPerPoint pixels per point. The image's size divided by
    // pixelsPerPoint is the label's content size (the fixed dimensions when the style has
    // them). Empty text gives an empty image sized to the dimensions. Nothing, with one log line,
    // when the font cannot be found or opened, or when the picture would be beyond Image's
    // bounds.
    std::optional<Image> rasterize(const TextStyle& style, std::string_view utf8,
                                   float pixelsPerPoint);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
