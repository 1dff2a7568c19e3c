/*
 * Builds the pieces of a square grid cell: its side, its frame and its name label. The name is
 * made and shrunk to fit before anything else, and a missing label does not stop the frame from
 * being added. The height of the name strip ties the two together, since the white panel ends
 * where the strip begins.
 */
#include "game/shell/CollectionCell.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "game/shell/GameStyle.h"
#include "game/shell/VisibleArea.h"

#include <array>

namespace pl::cell {
namespace {

constexpr float kGap = 3;
constexpr engine::Color4F kCellBeige{0.96f, 0.8745f, 0.7215f, 1.0f};
constexpr engine::Color4F kBlack{0, 0, 0, 1};
constexpr engine::Color4F kWhite{1, 1, 1, 1};
constexpr engine::Color4F kNoBorder{0, 0, 0, 0};
constexpr float kNameSize = 8;
// Room kept free at each end, so that the text never touches the cell's border.
constexpr float kSideMargin = 1.5f;
// Glyph widths do not shrink exactly with the size; a few tries settle it.
constexpr int kFittingTries = 3;

void addFrame(engine::Node& cell, float c, float nameHeight) {
    auto background = engine::PolygonNode::create();
    const std::array<engine::Vec2, 4> square{{{0, 0}, {0, c}, {c, c}, {c, 0}}};
    background->drawPolygon(square, kCellBeige, 0.5f, kBlack);
    cell.addChild(std::move(background), 5);

    // Shares z 5 with the background, so it is added second to lie over it. With c = 100 and
    // nameHeight = 15 it spans x 2 to 98 and y 4 to 85.
    auto panel = engine::PolygonNode::create();
    const std::array<engine::Vec2, 4> inner{
        {{2, 4}, {2, c - nameHeight}, {c - 2, c - nameHeight}, {c - 2, 4}}};
    panel->drawPolygon(inner, kWhite, 0, kNoBorder);
    cell.addChild(std::move(panel), 5);
}

}  // namespace

float side() {
    // Three cells need four gaps, two outer and two inner: a visible width of 312 gives (312 - 12)
    // / 3 = 100.
    return (VisibleArea::current().w - 4 * kGap) / 3;
}

void addFrameAndName(engine::Node& cell, float cellSide, std::string_view name,
                     engine::Size nameStrip) {
    if (auto label = nameLabel(name, nameStrip)) {
        label->setAnchorPoint({0, 1});
        label->setPosition({0, cellSide});
        label->setColor(kTextColour);
        cell.addChild(std::move(label), 20);
    }
    addFrame(cell, cellSide, nameStrip.height);
}

std::shared_ptr<engine::Label> nameLabel(std::string_view name, engine::Size box) {
    auto label = engine::Label::createWithTTF(name, kGameFont, kNameSize);
    if (!label) return nullptr;
    const float room = box.width - 2 * kSideMargin;
    for (int attempt = 0; attempt < kFittingTries; ++attempt) {
        const float width = label->contentSize().width;
        // A width of zero ends the loop too, as the next line divides by it.
        if (width <= room || width <= 0) break;
        // Scales the size by the overshoot: with room 60, a text 80 wide at size 8 goes to 8 * 60
        // / 80 = 6, and the next pass measures it again.
        label->setFontSize(label->style().size * room / width);
    }
    label->setDimensions(box);
    label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    return label;
}

}  // namespace pl::cell
