#include "game/gift/CellNameLabel.h"

#include "engine/nodes/Label.h"
#include "game/shell/GameStyle.h"

namespace pl {
namespace {

constexpr float kNameSize = 8;
// Room kept free at each end, so that the text never touches the cell's border.
constexpr float kSideMargin = 1.5f;
// Glyph widths do not shrink exactly with the size; a few tries settle it.
constexpr int kFittingTries = 3;

}  // namespace

std::shared_ptr<engine::Label> cellNameLabel(std::string_view name, engine::Size box) {
    auto label = engine::Label::createWithTTF(name, kGameFont, kNameSize);
    if (!label) return nullptr;
    const float room = box.width - 2 * kSideMargin;
    for (int attempt = 0; attempt < kFittingTries; ++attempt) {
        const float width = label->contentSize().width;
        if (width <= room || width <= 0) break;
        label->setFontSize(label->style().size * room / width);
    }
    label->setDimensions(box);
    label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    return label;
}

}  // namespace pl
