#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
class Node;
}  // namespace engine

// The pieces shared by the cells of the collections, the gift grid and the cat book: square
// cells three to a row, each framed, with the name in a strip along its top.
namespace pl::cell {

// The side of a cell: three across the visible rectangle, with a gap of 3 points at both ends
// and between them.
float side();

// Adds to a cell of the given side, in this order: the name (nameLabel) at the top left in a
// strip of the given size, in the text colour, at z 20, left out when the font cannot be
// opened; a beige card with round corners, a thin edge and a soft shadow; and the white panel
// the picture stands on, from 4 points above the bottom up to the strip, its corners round too.
// Both at z 5.
void addFrameAndName(engine::Node& cell, float cellSide, std::string_view name,
                     engine::Size nameStrip);

// A little rounded tag, cream with a thin edge, behind a cell's small label at z 45 (the label
// goes above it): it keeps a count readable over the picture.
void addTagBehind(engine::Node& cell, const engine::Label& label);

// The name of a cell: the game font at size 8, on one line, centred in a box of the given
// size. A name too wide for the box is set in a smaller size, so that it stays whole instead of
// breaking into a second line that the strip cannot hold. Null when the font cannot be opened.
std::shared_ptr<engine::Label> nameLabel(std::string_view name, engine::Size box);

}  // namespace pl::cell
