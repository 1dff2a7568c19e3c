/*
 * Decodes PNG and JPEG bytes into RGBA pixels through SDL_image. The size announced in the raw
 * header is checked first, so that an oversized picture is turned away before its pixels take
 * memory. The decoded surface is then brought to one byte order, locked and copied row by row into
 * an Image. Each failure on the way logs one line and gives nothing.
 */
#include "engine/resource/ImageDecoder.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void logFailure(std::string_view nameForLog, const std::string& reason) {
    log("ImageDecoder: cannot decode " + std::string(nameForLog) + ": " + reason);
}

// Held in 64 bits because a PNG size field is read as an unsigned 32-bit number, which an int
// could turn negative.
struct PixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Folds `count` bytes, most significant first, into one number: 0x01 0x2C gives 1 * 256 + 44 =
// 300. The caller makes sure that the bytes exist, and `count` is at most 4, the width of the
// result.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The size a PNG's header chunk announces.
std::optional<PixelSize> pngSize(std::string_view bytes) {
    constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4 (at 12),
    // width 4 (at 16), height 4 (at 20).
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return PixelSize{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

// The size a JPEG's start-of-frame segment announces, found by walking the segments before it.
std::optional<PixelSize> jpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || bigEndian(bytes, 0, 2) != 0xFFD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<std::uint8_t>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        // C4, C8 and CC lie in the same range as the frame markers but start no frame, so no size
        // follows them.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker 2, length 2 and precision 1 come first, so the height is at 5 and the width
            // at 7; the segment gives the height before the width.
            if (at + 9 > bytes.size()) return std::nullopt;
            return PixelSize{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to the next one at 20.
        at += 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// A picture whose header announces a size beyond what the engine makes is refused before it is
// decoded: decoding alone would take gigabytes.
bool announcesTooLarge(std::string_view bytes, std::string_view nameForLog) {
    std::optional<PixelSize> size = pngSize(bytes);
    if (!size) size = jpegSize(bytes);
    if (!size || Image::withinBounds(size->width, size->height)) return false;
    logFailure(nameForLog, "its " + std::to_string(size->width) + " x " +
                               std::to_string(size->height) +
                               " pixels are more than a picture may have; it is left out");
    return true;
}

}  // namespace

std::optional<Image> ImageDecoder::decode(std::string_view bytes, std::string_view nameForLog) {
    if (bytes.empty()) {
        logFailure(nameForLog, "the file is empty");
        return std::nullopt;
    }
    if (announcesTooLarge(bytes, nameForLog)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also when loading fails. The stream reads straight
    // from `bytes`, which therefore has to stay alive until this call returns.
    SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        logFailure(nameForLog, IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 is the byte order R, G, B, A on every machine, which is what Image holds; a PNG
    // with alpha usually decodes to it already.
    SurfacePtr rgba =
        decoded->format->format == SDL_PIXELFORMAT_RGBA32
            ? std::move(decoded)
            : SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // A failed conversion stops before the lock, so neither outcome that returns here leaves
    // anything to unlock.
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        logFailure(nameForLog, SDL_GetError());
        return std::nullopt;
    }
    std::optional<Image> image = Image::blank(rgba->w, rgba->h);
    if (!image) {
        SDL_UnlockSurface(rgba.get());
        logFailure(nameForLog, "its " + std::to_string(rgba->w) + " x " + std::to_string(rgba->h) +
                                   " pixels cannot be held; it is left out");
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 4;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so the source advances by pitch while Image rows are packed: a picture
    // 3 pixels wide takes 12 bytes a row here, whatever the pitch is.
    for (int y = 0; y < image->height; ++y) {
        std::memcpy(image->rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace engine
