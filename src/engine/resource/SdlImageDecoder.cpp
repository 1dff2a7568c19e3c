#include "engine/resource/SdlImageDecoder.h"

#include "engine/render/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::optional<Image> SdlImageDecoder::decode(std::string_view bytes, std::string& failure) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        failure = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 is the byte order R, G, B, A on every machine, which is what Image holds; a PNG
    // with alpha usually decodes to it already.
    SdlSurfacePtr rgba =
        decoded->format->format == SDL_PIXELFORMAT_RGBA32
            ? std::move(decoded)
            : SdlSurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        failure = SDL_GetError();
        return std::nullopt;
    }
    std::optional<Image> image = Image::blank(rgba->w, rgba->h);
    if (image) {
        copyRows(rgba->pixels, rgba->pitch, *image);
    } else {
        failure = Image::unheldReason(rgba->w, rgba->h);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace engine
