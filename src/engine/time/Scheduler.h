#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// The timers of every node, stepped once per frame by the director. Nodes reach it through
// Node::schedule and friends; a paused target's timers keep their progress and do not advance.
// Timers fire in the order they were scheduled, each at most once a frame; time is accumulated
// in double precision so that long runs of small steps neither drift nor lose a firing.
// Callbacks may schedule, unschedule and destroy nodes (their own included) while update()
// walks the list; a timer added during update() starts counting on the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls back every interval seconds (0 = every frame), first after delay when delay > 0,
    // else one interval from now; then `repeat` more times. Replaces a timer of the same key
    // on the same target. The callback gets the time since it last fired.
    // `paused` is the target's state now (a node off stage is paused).
    void schedule(Callback callback, Node& target, std::string key, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const Node& target, std::string_view key);
    bool isScheduled(const Node& target, std::string_view key) const;

    // Calls target.update(dt) every frame.
    void scheduleUpdate(Node& target, bool paused);
    void unscheduleUpdate(const Node& target);
    bool isUpdateScheduled(const Node& target) const;

    // Timers and the update of a target.
    void unscheduleAllForTarget(const Node& target);
    // For a node's destructor: its timers and its paused state.
    void forgetTarget(const Node& target);

    void pauseTarget(const Node& target);
    void resumeTarget(const Node& target);
    bool isTargetPaused(const Node& target) const;

    // Seconds of frame time from the last update until the next timer fires: 0 when a per-frame
    // update runs, infinity when no timer runs. Paused targets do not count.
    double secondsUntilNextFire() const;

    // Timers scheduled and not yet finished or removed, for tests.
    std::size_t timerCount() const;

    void update(float dt);

private:
    struct Timer;

    Timer* find(const Node& target, std::string_view key, bool isUpdate) const;
    void remove(Timer& timer);
    void markRemoved(Timer& timer);
    void dropRemoved();
    void add(std::unique_ptr<Timer> timer);
    void step(Timer& timer, float frameDt);
    void setPaused(const Node& target, bool paused);

    std::vector<std::unique_ptr<Timer>> timers_;
    // Live timers per target, so that nodes without timers are forgotten without a scan.
    std::unordered_map<const Node*, unsigned> liveTimersPerTarget_;
    std::unordered_set<const Node*> pausedTargets_;
    bool walking_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
