#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/resource/FileUtils.h"

namespace engine {

struct TextRasterizer::Impl {
    const FileUtils& files;
};

TextRasterizer::TextRasterizer(const FileUtils& files) : impl_(std::make_unique<Impl>(Impl{files})) {}

TextRasterizer::~TextRasterizer() = default;

std::optional<Image> TextRasterizer::rasterize(const TextStyle& style, std::string_view,
                                               float) {
    log("TextRasterizer: font " + style.font + " is not available yet");
    return std::nullopt;
}

}  // namespace engine
