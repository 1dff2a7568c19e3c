#pragma once

#include <string>
#include <vector>

namespace engine {
class LineBreakRules;
}  // namespace engine

namespace pl {

// The words of the game's texts that a line should not break inside where they fit: the
// two-character words (and a few longer ones) of the Chinese texts, and the names of the foods,
// cats and gifts in both languages ("焦糖炖蛋", "Cotton ice cream").
std::vector<std::string> keptWords();

// Tells the engine to keep those words together.
void keepGameWordsTogether(engine::LineBreakRules& rules);

}  // namespace pl
