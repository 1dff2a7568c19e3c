/*
 * Turns an RGBA image into the bytes of a PNG, held in a string. Pixel rows are gathered first,
 * then wrapped as a zlib stream and framed as chunks. Two checksums cover different spans:
 * Adler-32 the raw rows inside the stream, CRC-32 each finished chunk.
 */
#include "support/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace support {

namespace {

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight shifts, one per bit, give the remainder for one byte value, so the loop over
            // the data needs a single look-up per byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data together.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed.append(data);
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string storedZlib(std::string_view raw) {
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets a final block of length 0. 70000
    // bytes become blocks of 65535 and 4465, the second marked last.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(static_cast<char>(last ? 1 : 0));
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        // Each stored block repeats its length as a complement: length 5 is written 05 00 FA FF.
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::string encodePng(const engine::Image& image) {
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.append({8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    std::string rows;
    // Rows are read as tightly packed, so rgba must hold width * height * 4 bytes. A 2x2 image
    // gives 2 * (1 + 8) = 18 bytes of rows.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);  // no filter on this row
        const auto* row = image.rgba.data() + rowBytes * static_cast<std::size_t>(y);
        rows.append(reinterpret_cast<const char*>(row), rowBytes);
    }

    std::string png{"\x89PNG\r\n\x1a\n", 8};
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlib(rows));
    appendChunk(png, "IEND", {});
    return png;
}

engine::Image solidImage(int width, int height, engine::Color4B colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return image;
}

}  // namespace support
