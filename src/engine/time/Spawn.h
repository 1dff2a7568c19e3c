#pragma once

#include "engine/time/ActionList.h"

#include <memory>
#include <vector>

namespace engine {

// Runs actions side by side, all started together; lasts as long as the longest of them.
class Spawn : public Action {
public:
    using Actions = ActionList;

    // Spawn::create({MoveTo::create(0.3f, p), FadeOut::create(0.3f)}). Null, with one log line,
    // when one of the actions is null (its own creation failed).
    static std::shared_ptr<Spawn> create(Actions actions);
    explicit Spawn(Actions actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;
    float duration() const override;
    float leftoverTime() const override { return done_ ? leftover_ : 0; }

private:
    Actions actions_;
    std::vector<bool> running_;  // per action: started and not yet stopped
    double elapsed_ = 0;
    bool done_ = false;
    float leftover_ = 0;
};

}  // namespace engine
