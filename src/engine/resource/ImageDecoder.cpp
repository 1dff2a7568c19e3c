#include "engine/resource/ImageDecoder.h"

#include "engine/base/Log.h"
#include "engine/resource/PngDecoder.h"
#include "engine/resource/SdlImageDecoder.h"

#include <cstdint>
#include <string>

namespace engine {

namespace {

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
    std::string failure;
    std::optional<Image> image = pngSize(bytes) ? PngDecoder::decode(bytes, failure)
                                                : SdlImageDecoder::decode(bytes, failure);
    if (!image) logFailure(nameForLog, failure);
    return image;
}

}  // namespace engine
