#pragma once

namespace engine {
class LineBreakRules;
}  // namespace engine

namespace pl {

// Tells the engine the words of the game's texts that a line should not break inside where
// they fit: the two-character words (and a few longer ones) of the Chinese texts, and the names
// of the foods, cats and gifts in both languages ("焦糖炖蛋", "Cotton ice cream").
void keepGameWordsTogether(engine::LineBreakRules& rules);

}  // namespace pl
