#include "engine/resource/PngEncoder.h"

#include "engine/render/Image.h"
#include "engine/render/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

std::string& bytesOf(SDL_RWops* stream) {
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}

// A stream that appends what is written to it to `bytes`; it frees itself when closed.
SDL_RWops* memoryOutput(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(bytesOf(self).size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only asking where the end is can be answered: the bytes are only ever appended.
        const auto size = static_cast<Sint64>(bytesOf(self).size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        bytesOf(self).append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::string encodePng(const Image& image, std::string& error) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no pixels to encode";
        return {};
    }
    // SDL only reads the pixels here, although the signature asks for writable ones.
    void* pixels = const_cast<std::uint8_t*>(image.rgba.data());
    const SdlSurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) {
        error = std::string("cannot hold the pixels: ") + SDL_GetError();
        return {};
    }
    std::string png;
    if (IMG_SavePNG_RW(surface.get(), memoryOutput(png), 1) != 0) {
        error = std::string("cannot encode a PNG: ") + IMG_GetError();
        return {};
    }
    return png;
}

}  // namespace engine
