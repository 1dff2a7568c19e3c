#include "engine/resource/PngDecoder.h"

#include <cstring>
#include <png.h>

namespace engine {
namespace {

// Frees what libpng holds for a read, however far it went.
struct PngRead {
    png_image image;
    PngRead() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngRead() { png_image_free(&image); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;
};

}  // namespace

// Every colour type (palette with transparency, grey, RGB, 16 bits) is expanded to 8-bit RGBA,
// not premultiplied, as Image holds it.
std::optional<Image> PngDecoder::decode(std::string_view bytes, std::string& failure) {
    PngRead read;
    if (!png_image_begin_read_from_memory(&read.image, bytes.data(), bytes.size())) {
        failure = read.image.message;
        return std::nullopt;
    }
    read.image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(read.image.width);
    const int height = static_cast<int>(read.image.height);
    std::optional<Image> image = Image::blank(width, height);
    if (!image) {
        failure = Image::unheldReason(width, height);
        return std::nullopt;
    }
    if (!png_image_finish_read(&read.image, nullptr, image->rgba.data(), 0, nullptr)) {
        failure = read.image.message;
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
