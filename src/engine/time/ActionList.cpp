/*
 * Checks action lists for nulls and copies them; cloneEach dereferences every entry, so a list
 * must pass everyActionPresent first.
 */
#include "engine/time/ActionList.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace engine {

bool everyActionPresent(const ActionList& actions, std::string_view owner) {
    const auto missing = std::find(actions.begin(), actions.end(), nullptr);
    if (missing == actions.end()) return true;
    // Positions count from one: a null at index 0 of 3 logs "action 1 of 3".
    log(std::string(owner) + ": action " + std::to_string(missing - actions.begin() + 1) + " of " +
        std::to_string(actions.size()) + " is missing");
    return false;
}

ActionList cloneEach(const ActionList& actions) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

}  // namespace engine
