#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One character of a UTF-8 text and the bytes it takes there.
struct CodePoint {
    std::size_t begin = 0;  // byte range in the text
    std::size_t end = 0;
    char32_t value = 0;
};

// Splits UTF-8 into characters. A byte that starts no valid sequence, or a sequence cut short,
// counts as one character, U+FFFD, so that broken text still lays out.
std::vector<CodePoint> decodeUtf8(std::string_view text);

// The characters of a UTF-8 text, decoded as decodeUtf8 does.
std::u32string utf32Of(std::string_view text);

}  // namespace engine
