#pragma once

#include "platform/SettingEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Director;
}  // namespace engine

namespace platform {
class SettingsStore;
}  // namespace platform

namespace monkey {

// The rules the saved progress and the scene stack keep whatever the player does: looked at
// after every step of a monkey session, against the state after the step before.
class ProgressRules {
public:
    // The first rule broken since the last call, or empty when all hold. `now` is the wall
    // clock after the step, as the game reads it.
    std::string check(const engine::Director& director, const platform::SettingsStore& settings,
                      std::int32_t now);

    // Forgets the state of the step before; for the first look at a store.
    void reset() {
        previous_.clear();
        previousTopScene_.clear();
    }

private:
    using Snapshot = std::map<std::string, decltype(platform::SettingEntry::value)>;

    static std::string checkSceneStack(const engine::Director& director);
    static std::string checkKeyTypes(const Snapshot& now);
    static std::string checkCounts(const Snapshot& now);
    static std::string checkVisitors(const Snapshot& now);
    std::string checkWhatWasKept(const Snapshot& now) const;
    std::string checkWhatWasSpent(const Snapshot& now, const std::string& topScene) const;
    std::string checkComingsAndGoings(const Snapshot& now, std::int32_t clock) const;

    Snapshot previous_;
    std::string previousTopScene_;
};

}  // namespace monkey
