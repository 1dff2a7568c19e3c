#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Whether a line may break between two characters.
enum class BreakChance : std::uint8_t {
    Forbidden,    // inside a Latin word, before closing or after opening punctuation
    Discouraged,  // inside a word kept together: only where the word alone is wider than a line
    Allowed,      // after a space, between Chinese characters
};

// Where lines of Chinese and Latin text may break, as each script is set: Latin text breaks at
// spaces only; Chinese text between any two characters, but no line begins with closing
// punctuation (。，、！？」）) and the like) nor ends with opening punctuation (「（《“( and the
// like), an ASCII quote stays with the characters beside it, and a number stays with the
// character it counts ("2份"). Words the caller names ("猫咪", "Cotton ice cream") stay on one
// line where they fit.
class LineBreakRules {
public:
    // A word (UTF-8) whose characters stay on one line where it fits; words may overlap.
    void keepTogether(std::string_view word);

    // chances[i] says whether a line may break before text[i]; chances[0] is Forbidden, and
    // there is one entry per character.
    std::vector<BreakChance> chances(std::u32string_view text) const;

    static bool isSpace(char32_t c);
    // Punctuation that no line may begin with.
    static bool closesPhrase(char32_t c);
    // Punctuation that no line may end with.
    static bool opensPhrase(char32_t c);

private:
    void markWords(std::u32string_view text, std::vector<BreakChance>& chances) const;

    // The words kept together, by their first character.
    std::unordered_map<char32_t, std::vector<std::u32string>> words_;
};

}  // namespace engine
