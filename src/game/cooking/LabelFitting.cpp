#include "game/cooking/LabelFitting.h"

#include "engine/nodes/Label.h"

#include <algorithm>

namespace pl {

namespace {
constexpr float kSizeStep = 0.25f;
}  // namespace

void fitLabelToWidth(engine::Label& label, float baseSize, float minSize, float width) {
    label.setMaxLineWidth(0);
    label.setFontSize(baseSize);
    const float natural = label.contentSize().width;
    if (natural <= width) return;
    // Text shrinks in proportion; the quarter-point steps only take up what rounding leaves.
    float size = std::max(minSize, baseSize * width / natural);
    label.setFontSize(size);
    while (label.contentSize().width > width && size > minSize) {
        size = std::max(minSize, size - kSizeStep);
        label.setFontSize(size);
    }
}

}  // namespace pl
