#pragma once

namespace engine {
class Label;
}  // namespace engine

namespace pl {

// Lays a label's text out at baseSize, then, when its one line is wider than `width`, shrinks
// the font in proportion down to minSize at the least. A text still too wide at minSize stays
// wider, on its one line.
void fitLabelToWidth(engine::Label& label, float baseSize, float minSize, float width);

}  // namespace pl
