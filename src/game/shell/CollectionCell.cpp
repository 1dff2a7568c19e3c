#include "game/shell/CollectionCell.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "game/shell/GameStyle.h"
#include "game/shell/RoundedRect.h"
#include "game/shell/VisibleArea.h"

#include <vector>

namespace pl::cell {
namespace {

constexpr float kGap = 3;
constexpr engine::Color4F kCellBeige{0.96f, 0.8745f, 0.7215f, 1.0f};
constexpr engine::Color4F kCardEdge{0.84f, 0.69f, 0.53f, 1.0f};
constexpr engine::Color4F kWhite{1, 1, 1, 1};
constexpr engine::Color4F kNoBorder{0, 0, 0, 0};
// A card with round corners and a soft shadow below its right: two faint layers, the farther
// the fainter.
constexpr float kCardRadius = 5;
constexpr float kPanelRadius = 3.5f;
constexpr engine::Color4F kShadow{0.29f, 0.2f, 0.12f, 0.09f};
constexpr engine::Vec2 kShadowSteps[] = {{1.4f, -1.8f}, {0.7f, -0.9f}};
constexpr float kNameSize = 8;
// Room kept free at each end, so that the text never touches the cell's border.
constexpr float kSideMargin = 1.5f;
// Glyph widths do not shrink exactly with the size; a few tries settle it.
constexpr int kFittingTries = 3;

void addFrame(engine::Node& cell, float c, float nameHeight) {
    auto card = engine::PolygonNode::create();
    for (const engine::Vec2 step : kShadowSteps) {
        card->drawPolygon(roundedRect({step, {c, c}}, kCardRadius), kShadow, 0, kNoBorder);
    }
    card->drawPolygon(roundedRect({0, 0, c, c}, kCardRadius), kCellBeige, 0.5f, kCardEdge);
    cell.addChild(std::move(card), 5);

    auto panel = engine::PolygonNode::create();
    panel->drawPolygon(roundedRect({2, 4, c - 4, c - nameHeight - 4}, kPanelRadius), kWhite, 0,
                       kNoBorder);
    cell.addChild(std::move(panel), 5);
}

constexpr engine::Color4F kTagCream{1, 0.97f, 0.91f, 0.95f};
constexpr float kTagPadding = 2.5f;
constexpr int kTagZ = 45;

}  // namespace

void addTagBehind(engine::Node& cell, const engine::Label& label) {
    const engine::Rect text = label.boundingBox();
    const float height = text.size.height + kTagPadding;
    const engine::Rect tag{text.minX() - kTagPadding, text.midY() - height / 2,
                           text.size.width + 2 * kTagPadding, height};
    auto shape = engine::PolygonNode::create();
    shape->drawPolygon(roundedRect(tag, height / 2), kTagCream, 0.5f, kCardEdge);
    cell.addChild(std::move(shape), kTagZ);
}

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
