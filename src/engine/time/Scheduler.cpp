#include "engine/time/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

namespace {

// A timer whose accumulated time falls short of its due time by less than this still fires, so
// that steps like 0.1 s adding up to 0.9999999 do not push a firing to the next frame.
constexpr double kDueTolerance = 1e-7;

}  // namespace

struct Scheduler::Timer {
    Node* target = nullptr;  // not owned: a node forgets its timers when it is destroyed
    std::string key;
    Callback callback;
    bool isUpdate = false;
    double interval = 0;
    double delay = 0;
    bool waitingForDelay = false;
    bool forever = true;
    unsigned repeatsLeft = 0;  // firings after the next one
    double elapsed = 0;        // towards the next firing
    double sinceLastFire = 0;  // handed to the callback
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, Node& target, std::string key, float interval,
                         unsigned repeat, float delay, bool paused) {
    assert(callback && "schedule needs a callback");
    assert(interval >= 0 && "a timer's interval cannot be negative");
    assert(delay >= 0 && "a timer's delay cannot be negative");
    if (Timer* earlier = find(target, key, false)) remove(*earlier);
    auto timer = std::make_unique<Timer>();
    timer->target = &target;
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = delay > 0;
    timer->forever = repeat == kRepeatForever;
    timer->repeatsLeft = timer->forever ? 0 : repeat;
    add(std::move(timer));
    setPaused(target, paused);
}

void Scheduler::unschedule(const Node& target, std::string_view key) {
    if (Timer* timer = find(target, key, false)) remove(*timer);
}

bool Scheduler::isScheduled(const Node& target, std::string_view key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(Node& target, bool paused) {
    if (!find(target, {}, true)) {
        auto timer = std::make_unique<Timer>();
        timer->target = &target;
        timer->isUpdate = true;
        add(std::move(timer));
    }
    setPaused(target, paused);
}

void Scheduler::unscheduleUpdate(const Node& target) {
    if (Timer* timer = find(target, {}, true)) remove(*timer);
}

bool Scheduler::isUpdateScheduled(const Node& target) const {
    return find(target, {}, true) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node& target) {
    if (!liveTimersPerTarget_.contains(&target)) return;
    for (const auto& timer : timers_) {
        if (timer->target == &target) markRemoved(*timer);
    }
    dropRemoved();
}

void Scheduler::forgetTarget(const Node& target) {
    unscheduleAllForTarget(target);
    pausedTargets_.erase(&target);
}

void Scheduler::pauseTarget(const Node& target) {
    pausedTargets_.insert(&target);
}

void Scheduler::resumeTarget(const Node& target) {
    pausedTargets_.erase(&target);
}

bool Scheduler::isTargetPaused(const Node& target) const {
    return pausedTargets_.contains(&target);
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (const auto& [target, live] : liveTimersPerTarget_) count += live;
    return count;
}

double Scheduler::secondsUntilNextFire() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_) {
        if (timer->removed || pausedTargets_.contains(timer->target)) continue;
        if (timer->isUpdate) return 0;
        const double due = timer->waitingForDelay ? timer->delay : timer->interval;
        soonest = std::min(soonest, std::max(0.0, due - timer->elapsed));
    }
    return soonest;
}

void Scheduler::update(float dt) {
    assert(!walking_ && "Scheduler::update cannot be called from a timer");
    walking_ = true;
    // Timers added by callbacks land past `count` and start on the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.removed || pausedTargets_.contains(timer.target)) continue;
        step(timer, dt);
    }
    walking_ = false;
    if (needsCompaction_) dropRemoved();
}

void Scheduler::step(Timer& timer, float frameDt) {
    // The callback may remove its own node from the tree; keep it alive until it returns.
    const std::shared_ptr<Node> keepAlive = timer.target->weak_from_this().lock();
    if (timer.isUpdate) {
        timer.target->update(frameDt);
        return;
    }
    timer.elapsed += frameDt;
    timer.sinceLastFire += frameDt;
    const double due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kDueTolerance < due) return;
    // Whatever is left over counts towards the next firing, so nothing drifts; a long frame
    // still fires only once and the rest catches up on the following frames.
    timer.elapsed = due > 0 ? timer.elapsed - due : 0;
    timer.waitingForDelay = false;
    const auto dt = static_cast<float>(timer.sinceLastFire);
    timer.sinceLastFire = 0;
    // The last firing leaves the schedule first, so that its callback may schedule the key
    // again.
    if (!timer.forever) {
        if (timer.repeatsLeft == 0) {
            remove(timer);
        } else {
            --timer.repeatsLeft;
        }
    }
    timer.callback(dt);
}

Scheduler::Timer* Scheduler::find(const Node& target, std::string_view key, bool isUpdate) const {
    if (!liveTimersPerTarget_.contains(&target)) return nullptr;
    for (const auto& timer : timers_) {
        if (timer->target == &target && !timer->removed && timer->isUpdate == isUpdate &&
            (isUpdate || timer->key == key)) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::add(std::unique_ptr<Timer> timer) {
    ++liveTimersPerTarget_[timer->target];
    timers_.push_back(std::move(timer));
}

void Scheduler::remove(Timer& timer) {
    markRemoved(timer);
    dropRemoved();
}

void Scheduler::markRemoved(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    const auto live = liveTimersPerTarget_.find(timer.target);
    if (live != liveTimersPerTarget_.end() && --live->second == 0) liveTimersPerTarget_.erase(live);
}

void Scheduler::dropRemoved() {
    // A walk holds references into the list; it drops them when it is done.
    if (walking_) {
        needsCompaction_ = true;
        return;
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
    needsCompaction_ = false;
}

void Scheduler::setPaused(const Node& target, bool paused) {
    if (paused) {
        pauseTarget(target);
    } else {
        resumeTarget(target);
    }
}

}  // namespace engine
