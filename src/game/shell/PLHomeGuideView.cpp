#include "game/shell/PLHomeGuideView.h"

#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "game/shell/GameStyle.h"
#include "game/shell/Pictures.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pl {

namespace {

constexpr const char* kGuideFinger = "homepage/homepage_guidefinger.png";
constexpr float kTextSize = 10;
// Lines wrap well inside the screen so that the text never touches its edges.
constexpr float kLineWidthDivisor = 1.3f;
constexpr engine::Size kPictureSize{30, 30};
constexpr float kShadeAlpha = 0.65f;
// Above the visible rectangle: the short form shows no finger.
constexpr float kHiddenFingerAbove = 100;

constexpr int kShadeZ = 1;
constexpr int kPictureZ = 90;
constexpr int kTextZ = 100;

}  // namespace

std::shared_ptr<PLHomeGuideView> PLHomeGuideView::create() {
    return std::make_shared<PLHomeGuideView>();
}

std::shared_ptr<PLHomeGuideView> PLHomeGuideView::createOnFirstVisit(std::string_view seenKey) {
    auto& settings = platform::services().settings();
    if (settings.getBool(seenKey)) return nullptr;
    // The flag is stored before the guide is built or shown, so a second call with the same key
    // gets null even if the caller drops this guide.
    settings.setBool(seenKey, true);
    return create();
}

bool PLHomeGuideView::initWithText(std::string_view key, engine::Vec2 textPosition,
                                   std::string_view picture, engine::Vec2 picturePosition) {
    const VisibleArea area = VisibleArea::current();
    setPosition(area.centre());
    // Takes the size of the visible rectangle and sits at its centre, so that child positions can
    // be counted from the rectangle's lower left corner.
    setContentSize(area.size());

    if (auto label = engine::Label::createWithTTF(textForKey(key), kGameFont, kTextSize)) {
        // A visible width of 260 lets lines run to 260 / 1.3 = 200 before they wrap.
        label->setMaxLineWidth(area.w / kLineWidthDivisor);
        label->setAlignment(engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        label->setColor({255, 255, 255});
        label->setPosition(textPosition);
        addChild(std::move(label), kTextZ);
    }

    placePicture(*this, picture, picturePosition, kPictureSize, kPictureZ);

    auto shade = engine::PolygonNode::create();
    const std::array<engine::Vec2, 4> corners{engine::Vec2{0, 0}, engine::Vec2{area.w, 0},
                                              engine::Vec2{area.w, area.h},
                                              engine::Vec2{0, area.h}};
    shade->drawPolygon(corners, {0, 0, 0, kShadeAlpha}, 0, {0, 0, 0, 0});
    // Added last but at the lowest z of the three, so the shade stays behind the picture and the
    // text.
    addChild(std::move(shade), kShadeZ);

    // Installed even when the label or the picture could not be made, so the overlay can still be
    // closed.
    installTouchHandler();
    return true;
}

bool PLHomeGuideView::initWithText(std::string_view key, engine::Vec2 textPosition,
                                   engine::Vec2 fingerPosition) {
    return initWithText(key, textPosition, kGuideFinger, fingerPosition);
}

bool PLHomeGuideView::initWithText(std::string_view key) {
    const VisibleArea area = VisibleArea::current();
    // The finger's centre lies 100 above the top edge. Being 30 high, its lower edge is still 85
    // above it.
    return initWithText(key, {area.w / 2, area.h / 2}, {0, area.h + kHiddenFingerAbove});
}

void PLHomeGuideView::installTouchHandler() {
    // Modal: every touch is claimed and hidden from what lies beneath, wherever it begins.
    auto listener = engine::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    // Captures a bare this, so the listener must not outlive the overlay it is added to.
    listener->onEnded = [this](const engine::Touch&) { onTouchEndedAction(); };
    addTouchListener(std::move(listener));
}

namespace {

std::vector<PLHomeGuideView*> siblingGuides(const engine::Node& guide) {
    std::vector<PLHomeGuideView*> guides;
    if (!guide.parent()) return guides;
    for (const auto& child : guide.parent()->children()) {
        auto* other = dynamic_cast<PLHomeGuideView*>(child.get());
        if (other && other != &guide) guides.push_back(other);
    }
    return guides;
}

}  // namespace

void PLHomeGuideView::onEnter() {
    engine::Sprite::onEnter();
    if (entered_) return;
    entered_ = true;
    const auto others = siblingGuides(*this);
    const bool oneShown = std::any_of(others.begin(), others.end(), [](const PLHomeGuideView* g) {
        return g->entered_ && !g->waiting_;
    });
    if (!oneShown) return;
    waiting_ = true;
    setVisible(false);
}

// Children are kept in drawing order, equal z in the order added: the first waiting one is
// the one added first.
void PLHomeGuideView::showNextWaitingGuide() {
    for (PLHomeGuideView* other : siblingGuides(*this)) {
        if (!other->waiting_) continue;
        other->waiting_ = false;
        other->setVisible(true);
        return;
    }
}

void PLHomeGuideView::onTouchEndedAction() {
    showNextWaitingGuide();
    engine::Director::get().holdTouches(engine::Director::kSecondsTouchesHeldAfterClose);
    // The engine keeps this overlay alive until its own handler returns.
    removeFromParent();
}

}  // namespace pl
