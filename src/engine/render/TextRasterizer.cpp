#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/render/MeasuredParagraph.h"
#include "engine/render/SdlSurface.h"
#include "engine/render/SystemFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The pixel size texts are measured at: large enough that rounding a glyph's position to a
// pixel is far below what any screen shows, and never hinted, so that widths grow exactly with
// the size.
constexpr int kMeasuringPixels = 256;
// Texts are drawn at sizes of whole eighths of a pixel: a font's size in points at 9 dots per
// inch is its size in eighths of a pixel. Rounding a size to whole pixels would make some texts
// at some densities several percent wider than their measure.
constexpr int kEighthsPerPixel = 8;
constexpr unsigned kDotsPerInchForEighths = 72 / kEighthsPerPixel;
// How far a text that may shrink steps down at a time, in points.
constexpr float kShrinkStep = 0.25f;

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// The first face of a font file of the asset tree.
struct FontFace {
    std::string file;
    bool boldFace = false;  // bold itself, so bold text needs no emboldening
    // Through tie: libc++ 14 has no three-way comparison of strings.
    bool operator<(const FontFace& other) const {
        return std::tie(file, boldFace) < std::tie(other.file, other.boldFace);
    }
};

struct OpenFont {
    FontPtr font;
    int eighths = 0;  // of a pixel: the size it is set to
};

bool hasFontExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of a
    // UTF-8 name may be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "ttc" || extension == "otf";
}

std::vector<MeasuredParagraph> paragraphsOf(TTF_Font* measuringFont, std::string_view text,
                                            const LineBreakRules& rules) {
    std::vector<MeasuredParagraph> paragraphs;
    std::size_t from = 0;
    while (true) {
        const std::size_t newline = text.find('\n', from);
        std::string_view paragraph = text.substr(from, newline - from);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        paragraphs.emplace_back(measuringFont, paragraph, rules);
        if (newline == std::string_view::npos) break;
        from = newline + 1;
    }
    return paragraphs;
}

// The width lines wrap at, in points; 0 = they do not wrap.
float wrapWidthOf(const TextStyle& style) {
    const float box = style.dimensions.width;
    const float line = style.maxLineWidth;
    if (box > 0 && line > 0) return std::min(box, line);
    return std::max(box, line);
}

// The text's lines set at `size` points.
TextLayout layOutAt(TTF_Font* measuringFont, std::vector<MeasuredParagraph>& paragraphs,
                    const TextStyle& style, float size) {
    const float pointsPerUnit = size / static_cast<float>(kMeasuringPixels);
    const float wrapWidth = wrapWidthOf(style);
    TextLayout layout;
    layout.fontSize = size;
    layout.lineSkip = static_cast<float>(TTF_FontLineSkip(measuringFont)) * pointsPerUnit;
    layout.lineHeight = static_cast<float>(TTF_FontHeight(measuringFont)) * pointsPerUnit;
    float widest = 0;
    for (MeasuredParagraph& paragraph : paragraphs) {
        const LineBreaker::Result broken = paragraph.breakLines(wrapWidth / pointsPerUnit);
        layout.fits = layout.fits && broken.fits;
        for (const LineRange& line : broken.lines) {
            const float width = paragraph.width(line.begin, line.end) * pointsPerUnit;
            layout.lines.push_back({paragraph.slice(line.begin, line.end), width});
            widest = std::max(widest, width);
        }
    }
    const float height = layout.textHeight();
    layout.size = {style.dimensions.width > 0 ? style.dimensions.width : widest,
                   style.dimensions.height > 0 ? style.dimensions.height : height};
    if (style.maxLines > 0 && layout.lines.size() > static_cast<std::size_t>(style.maxLines)) {
        layout.fits = false;
    }
    if (style.dimensions.height > 0 && height > style.dimensions.height) layout.fits = false;
    return layout;
}

// Rounds to the nearest pixel, so 12.6 points at 1.5 pixels each (18.9) become 19. Negative sizes
// become 0, which render takes as not set.
int toPixels(float points, float pixelsPerPoint) {
    return std::max(0, static_cast<int>(std::lround(points * pixelsPerPoint)));
}

int toPixelsRoundedUp(float points, float pixelsPerPoint) {
    // A hair's tolerance, so that a width that is whole in pixels is not taken one further.
    return std::max(0, static_cast<int>(std::ceil(points * pixelsPerPoint - 1e-3f)));
}

// A drawn line's coverage, one byte a pixel.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

Coverage coverageOf(const SDL_Surface& rgba) {
    Coverage coverage{rgba.w, rgba.h, {}};
    coverage.alpha.resize(static_cast<std::size_t>(rgba.w) * rgba.h);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        for (int x = 0; x < rgba.w; ++x) {
            coverage.alpha[static_cast<std::size_t>(y) * rgba.w + x] =
                pixels[y * rgba.pitch + x * 4 + 3];
        }
    }
    return coverage;
}

// Narrows a line to `width` pixels, each new pixel the mean of the old ones it covers: a line
// drawn at a density's own size may come out a pixel or two wider than its measure, its glyphs'
// edges set on whole pixels.
Coverage narrowed(const Coverage& line, int width) {
    Coverage narrow{width, line.height, {}};
    narrow.alpha.resize(static_cast<std::size_t>(width) * line.height);
    const double scale = static_cast<double>(line.width) / width;
    for (int x = 0; x < width; ++x) {
        const double from = x * scale;
        const double to = from + scale;
        for (int y = 0; y < line.height; ++y) {
            double sum = 0;
            for (int source = static_cast<int>(from); source < line.width && source < to;
                 ++source) {
                const double weight =
                    std::min<double>(source + 1, to) - std::max<double>(source, from);
                sum += weight * line.alpha[static_cast<std::size_t>(y) * line.width + source];
            }
            narrow.alpha[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(std::lround(std::min(255.0, sum / scale)));
        }
    }
    return narrow;
}

// Copies a line's coverage into the image as alpha, clipped to the image.
void stampLine(Image& image, const Coverage& line, int left, int top) {
    for (int y = 0; y < line.height; ++y) {
        const int imageY = top + y;
        if (imageY < 0 || imageY >= image.height) continue;
        for (int x = 0; x < line.width; ++x) {
            const int imageX = left + x;
            if (imageX < 0 || imageX >= image.width) continue;
            std::uint8_t& target =
                image.rgba[(static_cast<std::size_t>(imageY) * image.width + imageX) * 4 + 3];
            target = std::max(target, line.alpha[static_cast<std::size_t>(y) * line.width + x]);
        }
    }
}

// White and fully transparent; nothing, with a log line, when a picture of that size cannot be
// made (a text of a megabyte on one line, or dimensions far beyond any screen).
std::optional<Image> blankImage(int width, int height, std::size_t textBytes) {
    std::optional<Image> image = Image::blank(width, height);
    if (!image) {
        log("TextRasterizer: a text of " + std::to_string(textBytes) + " bytes would need a " +
            std::to_string(width) + " x " + std::to_string(height) +
            " pixel picture, more than can be made; it is left out");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    }
    return image;
}

// The font of the asset tree for a system font name: the table's, or the game's own font for a
// name the table does not list.
SystemFont standInFor(std::string_view name) {
    for (const SystemFont& font : kSystemFonts) {
        if (font.name == name) return font;
    }
    log("TextRasterizer: the asset tree has no font for system font \"" + std::string(name) +
        "\"; using " + std::string(kFallbackFontFile));
    // The name is a view of the caller's string, so the result must not outlive that string.
    return {name, kFallbackFontFile, false};
}

// With 101 free pixels, centring gives 50. Free space is negative when the text is too large: -30
// gives -15 centred, cutting both sides, and -30 at the far end, cutting the beginning.
int alignedOffset(int free, bool atStart, bool centred) {
    if (atStart) return 0;
    return centred ? free / 2 : free;
}

std::size_t textBytesOf(const TextLayout& layout) {
    std::size_t bytes = 0;
    for (const TextLayout::Line& line : layout.lines) bytes += line.text.size();
    return bytes;
}

}  // namespace

struct TextRasterizer::Impl {
    explicit Impl(FontLocator locator) : locate(std::move(locator)), ttfReady(TTF_Init() == 0) {
        if (!ttfReady) log(std::string("TextRasterizer: SDL_ttf did not start: ") + TTF_GetError());
    }
    ~Impl() {
        drawingFonts.clear();
        measuringFonts.clear();
        if (ttfReady) TTF_Quit();
    }

    std::optional<FontFace> faceFor(const std::string& name);
    std::optional<FontFace> treeFace(std::string_view file, bool boldFace) const;
    std::optional<FontFace> systemFace(const std::string& name);
    TTF_Font* drawingFont(const FontFace& face, int eighths);
    TTF_Font* measuringFont(const FontFace& face);
    TTF_Font* styled(TTF_Font* font, const FontFace& face, const TextStyle& style) const;
    std::optional<Image> render(TTF_Font* font, const TextStyle& style, const TextLayout& layout,
                                float pixelsPerPoint);
    std::optional<Coverage> drawLine(TTF_Font* font, const std::string& text) const;

    FontLocator locate;
    bool ttfReady;
    LineBreakRules rules;
    std::map<std::string, FontFace> systemFaces;
    // One open font per face for drawing, set to each text's pixel size in turn: a face opened
    // once per size would keep its tables and glyph cache for every size a screen ever used.
    std::map<FontFace, OpenFont> drawingFonts;
    // And one per face at the measuring size.
    std::map<FontFace, FontPtr> measuringFonts;
};

std::optional<FontFace> TextRasterizer::Impl::faceFor(const std::string& name) {
    // A name with a font extension is a path in the asset tree. Such a face counts as not bold, so
    // bold text in it is emboldened.
    if (hasFontExtension(name)) return treeFace(name, false);
    return systemFace(name);
}

std::optional<FontFace> TextRasterizer::Impl::treeFace(std::string_view file, bool boldFace) const {
    const auto path = locate(file);
    if (!path) {
        log("TextRasterizer: font file " + std::string(file) + " is not in the asset tree");
        return std::nullopt;
    }
    return FontFace{path->string(), boldFace};
}

// Remembered per name, so that a name the table lacks is logged once.
std::optional<FontFace> TextRasterizer::Impl::systemFace(const std::string& name) {
    if (const auto known = systemFaces.find(name); known != systemFaces.end()) return known->second;
    const SystemFont standIn = standInFor(name);
    auto face = treeFace(standIn.file, standIn.boldFace);
    // Only a face that was found is remembered; a missing file is looked up, and logged, again at
    // the next request.
    if (face) systemFaces.emplace(name, *face);
    return face;
}

// Light hinting keeps glyphs crisp without changing their advances, so that a line drawn at
// any size is as wide as its measure says.
TTF_Font* TextRasterizer::Impl::drawingFont(const FontFace& face, int eighths) {
    if (const auto found = drawingFonts.find(face); found != drawingFonts.end()) {
        OpenFont& open = found->second;
        if (open.eighths != eighths) {
            if (TTF_SetFontSizeDPI(open.font.get(), eighths, kDotsPerInchForEighths,
                                   kDotsPerInchForEighths) != 0) {
                log("TextRasterizer: cannot set font " + face.file + " to " +
                    std::to_string(eighths) + " eighths of a pixel: " + TTF_GetError());
                return nullptr;
            }
            open.eighths = eighths;
        }
        return open.font.get();
    }
    FontPtr opened(TTF_OpenFontDPI(face.file.c_str(), eighths, kDotsPerInchForEighths,
                                   kDotsPerInchForEighths));
    if (!opened) {
        log("TextRasterizer: cannot open font " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
    return drawingFonts.emplace(face, OpenFont{std::move(opened), eighths})
        .first->second.font.get();
}

TTF_Font* TextRasterizer::Impl::measuringFont(const FontFace& face) {
    if (const auto found = measuringFonts.find(face); found != measuringFonts.end()) {
        return found->second.get();
    }
    FontPtr opened(TTF_OpenFont(face.file.c_str(), kMeasuringPixels));
    if (!opened) {
        log("TextRasterizer: cannot open font " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(opened.get(), TTF_HINTING_NONE);
    return measuringFonts.emplace(face, std::move(opened)).first->second.get();
}

TTF_Font* TextRasterizer::Impl::styled(TTF_Font* font, const FontFace& face,
                                       const TextStyle& style) const {
    if (font) {
        TTF_SetFontStyle(font, style.bold && !face.boldFace ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    return font;
}

std::optional<Coverage> TextRasterizer::Impl::drawLine(TTF_Font* font,
                                                       const std::string& text) const {
    const SDL_Color white{255, 255, 255, 255};
    SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    SdlSurfacePtr rgba(
        rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        log(std::string("TextRasterizer: cannot draw a line of text: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_LockSurface(rgba.get());
    Coverage coverage = coverageOf(*rgba);
    SDL_UnlockSurface(rgba.get());
    return coverage;
}

std::optional<Image> TextRasterizer::Impl::render(TTF_Font* font, const TextStyle& style,
                                                  const TextLayout& layout, float pixelsPerPoint) {
    const int fixedWidth = toPixels(style.dimensions.width, pixelsPerPoint);
    const int fixedHeight = toPixels(style.dimensions.height, pixelsPerPoint);
    const std::size_t textBytes = textBytesOf(layout);
    if (layout.lines.empty()) return blankImage(fixedWidth, fixedHeight, textBytes);

    const int textHeight = toPixelsRoundedUp(layout.textHeight(), pixelsPerPoint);
    std::optional<Image> blank = blankImage(
        fixedWidth > 0 ? fixedWidth : toPixelsRoundedUp(layout.size.width, pixelsPerPoint),
        fixedHeight > 0 ? fixedHeight : textHeight, textBytes);
    if (!blank) return std::nullopt;
    Image& image = *blank;
    const float wrapWidth = wrapWidthOf(style);
    const int widest =
        wrapWidth > 0 ? std::min(image.width, static_cast<int>(wrapWidth * pixelsPerPoint + 1e-3f))
                      : image.width;
    const int top =
        alignedOffset(image.height - textHeight, style.vAlignment == TextVAlignment::Top,
                      style.vAlignment == TextVAlignment::Center);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        if (line.text.empty()) continue;
        std::optional<Coverage> drawn = drawLine(font, line.text);
        if (!drawn) continue;
        // Within its laid-out width, rounded up, and within the width lines wrap at.
        const int room =
            std::min(widest, std::max(1, toPixelsRoundedUp(line.width, pixelsPerPoint)));
        if (drawn->width > room) drawn = narrowed(*drawn, room);
        const int left =
            alignedOffset(image.width - drawn->width, style.hAlignment == TextHAlignment::Left,
                          style.hAlignment == TextHAlignment::Center);
        const int lineTop =
            top +
            static_cast<int>(std::lround(static_cast<float>(i) * layout.lineSkip * pixelsPerPoint));
        stampLine(image, *drawn, left, lineTop);
    }
    return blank;
}

TextRasterizer::TextRasterizer(FontLocator fonts)
    : impl_(std::make_unique<Impl>(std::move(fonts))) {}

TextRasterizer::~TextRasterizer() = default;

LineBreakRules& TextRasterizer::lineBreakRules() {
    return impl_->rules;
}

std::optional<TextLayout> TextRasterizer::layOut(const TextStyle& style, std::string_view utf8) {
    if (!impl_->ttfReady) return std::nullopt;
    const auto face = impl_->faceFor(style.font);
    if (!face) return std::nullopt;
    TTF_Font* font = impl_->styled(impl_->measuringFont(*face), *face, style);
    if (!font) return std::nullopt;
    if (utf8.empty()) {
        TextLayout empty;
        empty.fontSize = style.size;
        empty.size = style.dimensions;
        return empty;
    }
    std::vector<MeasuredParagraph> paragraphs = paragraphsOf(font, utf8, impl_->rules);
    const float smallest = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
    for (float size = style.size;; size = std::max(smallest, size - kShrinkStep)) {
        TextLayout layout = layOutAt(font, paragraphs, style, size);
        if (layout.fits || size <= smallest) return layout;
    }
}

std::optional<Image> TextRasterizer::rasterize(const TextStyle& style, const TextLayout& layout,
                                               float pixelsPerPoint) {
    if (!impl_->ttfReady) return std::nullopt;
    const auto face = impl_->faceFor(style.font);
    if (!face) return std::nullopt;
    const int eighths = std::max(
        1, static_cast<int>(std::lround(layout.fontSize * pixelsPerPoint * kEighthsPerPixel)));
    TTF_Font* font = impl_->styled(impl_->drawingFont(*face, eighths), *face, style);
    if (!font) return std::nullopt;
    return impl_->render(font, style, layout, pixelsPerPoint);
}

std::optional<Image> TextRasterizer::rasterize(const TextStyle& style, std::string_view utf8,
                                               float pixelsPerPoint) {
    const std::optional<TextLayout> layout = layOut(style, utf8);
    if (!layout) return std::nullopt;
    return rasterize(style, *layout, pixelsPerPoint);
}

}  // namespace engine
