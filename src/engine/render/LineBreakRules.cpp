#include "engine/render/LineBreakRules.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Han, kana, hangul, CJK punctuation and full-width forms: text in which a line may break
// between any two characters.
bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The ideographic characters that are marks rather than words: CJK punctuation and the
// full-width forms.
bool isIdeographicMark(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

bool isLatinLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0x24F);
}

bool isAsciiPunctuation(char32_t c) {
    return (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') || (c >= U'[' && c <= U'`') ||
           (c >= U'{' && c <= U'~');
}

// ASCII quotes, slashes and the like may open or close, so they stay with both of their
// neighbours, as in "寓意'记住我'"; brackets and stops are closers and openers like the others.
bool isAmbiguousAsciiPunctuation(char32_t c) {
    return isAsciiPunctuation(c) && !LineBreakRules::closesPhrase(c) &&
           !LineBreakRules::opensPhrase(c);
}

bool isAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

template <std::size_t N>
bool isOneOf(char32_t c, const char32_t (&set)[N]) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

BreakChance chanceBetween(char32_t before, char32_t after) {
    if (LineBreakRules::isSpace(after)) return BreakChance::Forbidden;
    if (LineBreakRules::closesPhrase(after) || LineBreakRules::opensPhrase(before)) {
        return BreakChance::Forbidden;
    }
    if (LineBreakRules::isSpace(before)) return BreakChance::Allowed;
    if (!isIdeographic(before) && !isIdeographic(after)) return BreakChance::Forbidden;
    if (isAmbiguousAsciiPunctuation(before) || isAmbiguousAsciiPunctuation(after)) {
        return BreakChance::Forbidden;
    }
    if (isAsciiDigit(before)) return BreakChance::Discouraged;
    return BreakChance::Allowed;
}

// A CJK mark between Latin letters or digits belongs to the Latin word around it
// ("sugar，2"): Latin text breaks at spaces only.
bool insideLatinWord(std::u32string_view text, std::size_t i) {
    const char32_t before = text[i - 1];
    const char32_t after = text[i];
    if (isIdeographicMark(before) && isLatinLetterOrDigit(after)) {
        return i >= 2 && isLatinLetterOrDigit(text[i - 2]);
    }
    if (isLatinLetterOrDigit(before) && isIdeographicMark(after)) {
        return i + 1 < text.size() && isLatinLetterOrDigit(text[i + 1]);
    }
    return false;
}

}  // namespace

void LineBreakRules::keepTogether(std::string_view word) {
    std::u32string characters = utf32Of(word);
    if (characters.size() < 2) return;
    auto& sameStart = words_[characters.front()];
    if (std::find(sameStart.begin(), sameStart.end(), characters) == sameStart.end()) {
        sameStart.push_back(std::move(characters));
    }
}

std::vector<BreakChance> LineBreakRules::chances(std::u32string_view text) const {
    std::vector<BreakChance> chances(text.size(), BreakChance::Forbidden);
    for (std::size_t i = 1; i < text.size(); ++i) {
        chances[i] =
            insideLatinWord(text, i) ? BreakChance::Forbidden : chanceBetween(text[i - 1], text[i]);
    }
    markWords(text, chances);
    return chances;
}

void LineBreakRules::markWords(std::u32string_view text, std::vector<BreakChance>& chances) const {
    if (words_.empty()) return;
    for (std::size_t start = 0; start < text.size(); ++start) {
        const auto found = words_.find(text[start]);
        if (found == words_.end()) continue;
        for (const std::u32string& word : found->second) {
            if (text.substr(start, word.size()) != word) continue;
            for (std::size_t i = start + 1; i < start + word.size(); ++i) {
                if (chances[i] == BreakChance::Allowed) chances[i] = BreakChance::Discouraged;
            }
        }
    }
}

bool LineBreakRules::isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool LineBreakRules::closesPhrase(char32_t c) {
    static constexpr char32_t kClosers[] = {
        U'、', U'。', U'，', U'．', U'！', U'？', U'；', U'：', U'」', U'』', U'）', U'》',
        U'〉', U'】', U'〕', U'〗', U'〙', U'］', U'｝', U'’',  U'”',  U'…',  U'‥',  U'·',
        U'・', U'～', U'〜', U'々', U'ー', U'％', U'‰',  U'℃',  U'｡',  U'､',  U'｣',  U')',
        U']',  U'}',  U',',  U'.',  U'!',  U'?',  U';',  U':',  U'%'};
    return isOneOf(c, kClosers);
}

bool LineBreakRules::opensPhrase(char32_t c) {
    static constexpr char32_t kOpeners[] = {U'（', U'「', U'『', U'《', U'〈', U'【', U'〔',
                                            U'〖', U'〘', U'［', U'｛', U'‘',  U'“',  U'｢',
                                            U'￥', U'＄', U'(',  U'[',  U'{',  U'$'};
    return isOneOf(c, kOpeners);
}

}  // namespace engine
