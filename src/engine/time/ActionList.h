#pragma once

#include "engine/time/Action.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The actions a sequence or a spawn runs.
using ActionList = std::vector<std::shared_ptr<Action>>;

// Whether every action is there; when one is null (its own creation failed), logs one line
// "<owner>: action i of n is missing" for the first of them and says no.
bool everyActionPresent(const ActionList& actions, std::string_view owner);

// A fresh clone of each action, in the same order.
ActionList cloneEach(const ActionList& actions);

}  // namespace engine
