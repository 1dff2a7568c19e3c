#include "engine/base/Utf8.h"

namespace engine {

std::vector<CodePoint> decodeUtf8(std::string_view text) {
    std::vector<CodePoint> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        char32_t value = length == 1 ? lead : lead & (0x3F >> (length - 1));
        std::size_t consumed = 1;
        while (consumed < length && i + consumed < text.size() &&
               (static_cast<unsigned char>(text[i + consumed]) & 0xC0) == 0x80) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + consumed]) & 0x3F);
            ++consumed;
        }
        if (consumed < length || (length == 1 && lead >= 0x80)) value = 0xFFFD;
        characters.push_back({i, i + consumed, value});
        i += consumed;
    }
    return characters;
}

std::u32string utf32Of(std::string_view text) {
    std::u32string characters;
    for (const CodePoint& c : decodeUtf8(text)) characters.push_back(c.value);
    return characters;
}

}  // namespace engine
