#include "game/shell/PanelMotion.h"

#include "engine/nodes/Label.h"
#include "engine/time/DelayTime.h"
#include "engine/time/ScaleTo.h"
#include "engine/time/Sequence.h"
#include "engine/time/Tween.h"

#include <cmath>
#include <memory>

namespace pl::motion {

namespace {

constexpr float kPopStart = 0.82f;
constexpr float kPopOvershoot = 1.06f;
constexpr int kPopTag = 7301;
constexpr int kCountTag = 7302;

std::shared_ptr<engine::Action> after(float delay, std::shared_ptr<engine::Action> action) {
    if (delay <= 0) return action;
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

}  // namespace

void popIn(engine::Node& node, float delay) {
    const float scale = node.scale();
    node.stopActionByTag(kPopTag);
    node.setScale(scale * kPopStart);
    auto bounce =
        after(delay, engine::Sequence::create({
                         engine::ScaleTo::create(kPopInSeconds * 0.6f, scale * kPopOvershoot),
                         engine::ScaleTo::create(kPopInSeconds * 0.4f, scale),
                     }));
    bounce->setTag(kPopTag);
    node.runAction(std::move(bounce));
}

void countUp(engine::Label& label, int from, int to, float delay, float seconds,
             const std::string& prefix, std::function<void()> shown) {
    const float left = label.position().x - label.contentSize().width * label.anchorPoint().x;
    auto show = [&label, left, prefix, shown = std::move(shown)](int value) {
        label.setString(prefix + std::to_string(value));
        if (shown) shown();
        const engine::Vec2 at = label.position();
        label.setPosition({left + label.contentSize().width * label.anchorPoint().x, at.y});
    };
    show(from);
    label.stopActionByTag(kCountTag);
    // The label owns the action, and the action this function: it may point back at the label.
    auto count = after(delay, engine::Tween::create(seconds, [show, from, to](float progress) {
                           show(from + static_cast<int>(std::lround((to - from) * progress)));
                       }));
    count->setTag(kCountTag);
    label.runAction(std::move(count));
}

}  // namespace pl::motion
