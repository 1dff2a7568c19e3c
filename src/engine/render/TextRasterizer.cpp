#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/render/SdlSurface.h"
#include "engine/render/SystemFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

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
    int pixelSize = 0;
};

struct Glyph {
    std::size_t begin = 0;  // byte range in the paragraph
    std::size_t end = 0;
    char32_t codePoint = 0;
};

struct Line {
    std::string text;
    int width = 0;
};

bool hasFontExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "ttc" || extension == "otf";
}

// Splits UTF-8 into code points; a byte that starts no valid sequence counts as one character.
std::vector<Glyph> decodeUtf8(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        char32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
        std::size_t consumed = 1;
        while (consumed < length && i + consumed < text.size() &&
               (static_cast<unsigned char>(text[i + consumed]) & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + consumed]) & 0x3F);
            ++consumed;
        }
        if (consumed < length) codePoint = 0xFFFD;
        glyphs.push_back({i, i + consumed, codePoint});
        i += consumed;
    }
    return glyphs;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Han, kana, hangul and full-width forms: text in which a line may break between any two
// characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool closesCjkPhrase(char32_t c) {
    static constexpr char32_t closers[] = {U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'」',
                                           U'』', U'）', U'》', U'〉', U'】', U'…',  U'’',  U'”'};
    return std::find(std::begin(closers), std::end(closers), c) != std::end(closers);
}

// Quotes and brackets that must not end a line: they go down with the words they open.
bool opensCjkPhrase(char32_t c) {
    static constexpr char32_t openers[] = {U'‘', U'“', U'「', U'『', U'（', U'《', U'〈', U'【'};
    return std::find(std::begin(openers), std::end(openers), c) != std::end(openers);
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (closesCjkPhrase(after) || opensCjkPhrase(before)) return false;
    return isSpace(before) || isCjk(before) || isCjk(after);
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// The characters [from, to) of a paragraph without the spaces at their end.
std::string slice(std::string_view paragraph, const std::vector<Glyph>& glyphs, std::size_t from,
                  std::size_t to) {
    while (to > from && isSpace(glyphs[to - 1].codePoint)) --to;
    if (to == from) return {};
    return std::string(
        paragraph.substr(glyphs[from].begin, glyphs[to - 1].end - glyphs[from].begin));
}

// Greedy line breaking: as many characters as fit, broken at the last place a line may break
// (after a space, around CJK characters), or anywhere when one word alone is too long.
void wrapParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth,
                   std::vector<Line>& lines) {
    const std::vector<Glyph> glyphs = decodeUtf8(paragraph);
    const std::size_t count = glyphs.size();
    std::size_t start = 0;
    do {
        std::size_t end = start;
        std::size_t lastBreak = 0;
        while (end < count) {
            const std::size_t next = end + 1;
            if (maxWidth > 0 && next - start > 1 &&
                textWidth(font, slice(paragraph, glyphs, start, next)) > maxWidth) {
                break;
            }
            end = next;
            if (end < count && canBreakBetween(glyphs[end - 1].codePoint, glyphs[end].codePoint)) {
                lastBreak = end;
            }
        }
        const std::size_t cut = end == count || lastBreak <= start ? end : lastBreak;
        std::string text = slice(paragraph, glyphs, start, cut);
        const int width = textWidth(font, text);
        lines.push_back({std::move(text), width});
        start = cut;
        while (start < count && isSpace(glyphs[start].codePoint)) ++start;
    } while (start < count);
}

std::vector<Line> layOut(TTF_Font* font, std::string_view text, int maxWidth) {
    std::vector<Line> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t newline = text.find('\n', from);
        std::string_view paragraph = text.substr(from, newline - from);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        wrapParagraph(font, paragraph, maxWidth, lines);
        if (newline == std::string_view::npos) break;
        from = newline + 1;
    }
    return lines;
}

int toPixels(float points, float pixelsPerPoint) {
    return std::max(0, static_cast<int>(std::lround(points * pixelsPerPoint)));
}

// Copies a rendered line's coverage into the image as alpha, clipped to the image.
void stampLine(Image& image, const SDL_Surface& rgba, int left, int top) {
    const auto* pixels = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        const int imageY = top + y;
        if (imageY < 0 || imageY >= image.height) continue;
        for (int x = 0; x < rgba.w; ++x) {
            const int imageX = left + x;
            if (imageX < 0 || imageX >= image.width) continue;
            const std::uint8_t alpha = pixels[y * rgba.pitch + x * 4 + 3];
            std::uint8_t& target =
                image.rgba[(static_cast<std::size_t>(imageY) * image.width + imageX) * 4 + 3];
            target = std::max(target, alpha);
        }
    }
}

// White and fully transparent; nothing, with a log line, when a picture of that size cannot be
// made (a text of a megabyte on one line, or dimensions far beyond any screen).
std::optional<Image> blankImage(int width, int height, std::string_view utf8) {
    std::optional<Image> image = Image::blank(width, height);
    if (!image) {
        log("TextRasterizer: a text of " + std::to_string(utf8.size()) + " bytes would need a " +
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
    return {name, kFallbackFontFile, false};
}

int alignedOffset(int free, bool atStart, bool centred) {
    if (atStart) return 0;
    return centred ? free / 2 : free;
}

}  // namespace

struct TextRasterizer::Impl {
    explicit Impl(FontLocator locator) : locate(std::move(locator)), ttfReady(TTF_Init() == 0) {
        if (!ttfReady) log(std::string("TextRasterizer: SDL_ttf did not start: ") + TTF_GetError());
    }
    ~Impl() {
        fonts.clear();
        if (ttfReady) TTF_Quit();
    }

    std::optional<FontFace> faceFor(const std::string& name);
    std::optional<FontFace> treeFace(std::string_view file, bool boldFace) const;
    std::optional<FontFace> systemFace(const std::string& name);
    TTF_Font* font(const FontFace& face, int pixelSize);
    std::optional<Image> render(TTF_Font* font, const TextStyle& style, std::string_view utf8,
                                float pixelsPerPoint);

    FontLocator locate;
    bool ttfReady;
    std::map<std::string, FontFace> systemFaces;
    // One open font per face, set to each text's pixel size in turn: a face opened once per
    // size would keep its tables and glyph cache for every size a screen ever used.
    std::map<FontFace, OpenFont> fonts;
};

std::optional<FontFace> TextRasterizer::Impl::faceFor(const std::string& name) {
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
    if (face) systemFaces.emplace(name, *face);
    return face;
}

TTF_Font* TextRasterizer::Impl::font(const FontFace& face, int pixelSize) {
    if (const auto found = fonts.find(face); found != fonts.end()) {
        OpenFont& open = found->second;
        if (open.pixelSize != pixelSize) {
            if (TTF_SetFontSize(open.font.get(), pixelSize) != 0) {
                log("TextRasterizer: cannot set font " + face.file + " to " +
                    std::to_string(pixelSize) + " pixels: " + TTF_GetError());
                return nullptr;
            }
            open.pixelSize = pixelSize;
        }
        return open.font.get();
    }
    FontPtr opened(TTF_OpenFont(face.file.c_str(), pixelSize));
    if (!opened) {
        log("TextRasterizer: cannot open font " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    return fonts.emplace(face, OpenFont{std::move(opened), pixelSize}).first->second.font.get();
}

std::optional<Image> TextRasterizer::Impl::render(TTF_Font* ttf, const TextStyle& style,
                                                  std::string_view utf8, float pixelsPerPoint) {
    const int fixedWidth = toPixels(style.dimensions.width, pixelsPerPoint);
    const int fixedHeight = toPixels(style.dimensions.height, pixelsPerPoint);
    if (utf8.empty()) return blankImage(fixedWidth, fixedHeight, utf8);

    const int wrapWidth =
        fixedWidth > 0 ? fixedWidth : toPixels(style.maxLineWidth, pixelsPerPoint);
    const std::vector<Line> lines = layOut(ttf, utf8, wrapWidth);
    const int lineSkip = TTF_FontLineSkip(ttf);
    const int textHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(ttf);
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);

    std::optional<Image> blank = blankImage(fixedWidth > 0 ? fixedWidth : widest,
                                            fixedHeight > 0 ? fixedHeight : textHeight, utf8);
    if (!blank) return std::nullopt;
    Image& image = *blank;
    const int top =
        alignedOffset(image.height - textHeight, style.vAlignment == TextVAlignment::Top,
                      style.vAlignment == TextVAlignment::Center);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.empty()) continue;
        SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(ttf, lines[i].text.c_str(), white));
        SdlSurfacePtr rgba(rendered
                               ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0)
                               : nullptr);
        if (!rgba) {
            log(std::string("TextRasterizer: cannot draw a line of text: ") + SDL_GetError());
            continue;
        }
        const int left =
            alignedOffset(image.width - lines[i].width, style.hAlignment == TextHAlignment::Left,
                          style.hAlignment == TextHAlignment::Center);
        SDL_LockSurface(rgba.get());
        stampLine(image, *rgba, left, top + static_cast<int>(i) * lineSkip);
        SDL_UnlockSurface(rgba.get());
    }
    return blank;
}

TextRasterizer::TextRasterizer(FontLocator fonts)
    : impl_(std::make_unique<Impl>(std::move(fonts))) {}

TextRasterizer::~TextRasterizer() = default;

std::optional<Image> TextRasterizer::rasterize(const TextStyle& style, std::string_view utf8,
                                               float pixelsPerPoint) {
    if (!impl_->ttfReady) return std::nullopt;
    const auto face = impl_->faceFor(style.font);
    if (!face) return std::nullopt;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerPoint)));
    TTF_Font* ttf = impl_->font(*face, pixelSize);
    if (!ttf) return std::nullopt;
    TTF_SetFontStyle(ttf, style.bold && !face->boldFace ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return impl_->render(ttf, style, utf8, pixelsPerPoint);
}

}  // namespace engine
