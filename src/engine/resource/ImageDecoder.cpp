#include "engine/resource/ImageDecoder.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void logFailure(std::string_view nameForLog, const char* reason) {
    log("ImageDecoder: cannot decode " + std::string(nameForLog) + ": " + reason);
}

}  // namespace

std::optional<Image> ImageDecoder::decode(std::string_view bytes, std::string_view nameForLog) {
    if (bytes.empty()) {
        logFailure(nameForLog, "the file is empty");
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        logFailure(nameForLog, IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 is the byte order R, G, B, A on every machine, which is what Image holds; a PNG
    // with alpha usually decodes to it already.
    SurfacePtr rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? std::move(decoded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(),
                                                                SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        logFailure(nameForLog, SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.reserve(rowBytes * static_cast<std::size_t>(image.height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace engine
