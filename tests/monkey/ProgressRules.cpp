/*
 * Compares the saved settings after a step with those after the step before, and puts the first
 * broken rule into words; an empty string means that a rule holds. The check first copies the
 * store into a map, then tests the scene stack and that one snapshot, and last the changes since
 * the previous snapshot. The first failure stops the remaining rules. The snapshot and the top
 * scene carry over from call to call, so a difference covers exactly one step provided the check
 * runs after each of them.
 */
#include "monkey/ProgressRules.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/StoredKeyTypes.h"
#include "game/shell/TimeStamps.h"
#include "platform/SettingsStore.h"
#include "platform/TimeStamp.h"

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace monkey {

namespace {

using platform::SettingType;

constexpr int kMostVisitors = 6;
// Stays are in seconds and both ends are allowed: 840 and 1199 pass, 839 and 1200 fail. The
// message in checkCounts spells the bounds out, so it has to change with them.
constexpr int kShortestStay = 840;
constexpr int kLongestStay = 1199;
// Seconds that must pass between two arrival passes; the shorter wait applies until
// isFirstGiftRefreshTag is true.
constexpr int kArrivalWait = 700;
constexpr int kFirstArrivalWait = 60;
const std::string kLevel = "1";

// Null when the key is missing and also when it holds another type. The pointer leads into the
// snapshot, so it must not outlive it.
template <class T>
const T* valueOf(const std::map<std::string, decltype(platform::SettingEntry::value)>& snapshot,
                 const std::string& key) {
    const auto found = snapshot.find(key);
    return found == snapshot.end() ? nullptr : std::get_if<T>(&found->second);
}

// Fills the first '#': "L1C#_StartTime" with "12" gives "L1C12_StartTime". The pattern must
// contain one, or replace throws.
std::string keyOf(const char* pattern, const std::string& filler) {
    std::string key = pattern;
    key.replace(key.find('#'), 1, filler);
    return key;
}

// The pids whose visiting key is true.
template <class Snapshot>
std::set<std::string> visitingPids(const Snapshot& snapshot) {
    // Static, so that the expression is built once and not on each call. The whole key has to
    // match: "L1C12_IsHere" yields "12".
    static const std::regex isHere(R"(L1C(\d+)_IsHere)");
    std::set<std::string> pids;
    for (const auto& [key, value] : snapshot) {
        std::smatch match;
        const bool* here = std::get_if<bool>(&value);
        if (here && *here && std::regex_match(key, match, isHere)) pids.insert(match[1]);
    }
    return pids;
}

// A missing stamp gives nothing, and two missing stamps compare equal, which checkComingsAndGoings
// reads as no change.
template <class Snapshot>
std::optional<std::int32_t> stampOf(const Snapshot& snapshot, const std::string& key) {
    const auto* bytes = valueOf<std::vector<std::uint8_t>>(snapshot, key);
    if (!bytes) return std::nullopt;
    return platform::decodeTimeStamp(*bytes);
}

// A missing number reads as 0, so deleting a counter looks like dropping it to zero.
template <class Snapshot>
std::int32_t intOf(const Snapshot& snapshot, const std::string& key) {
    const auto* value = valueOf<std::int32_t>(snapshot, key);
    return value ? *value : 0;
}

template <class Snapshot>
bool boolOf(const Snapshot& snapshot, const std::string& key) {
    const auto* value = valueOf<bool>(snapshot, key);
    return value && *value;
}

// Flags that, once set, stay set: the first-run steps and the cats seen.
bool isOneWayFlag(const std::string& key) {
    return key.starts_with("isFirst") || key.starts_with("isSaw") ||
           key.starts_with("catIsCollectTag");
}

}  // namespace

std::string ProgressRules::check(const engine::Director& director,
                                 const platform::SettingsStore& settings, std::int32_t now) {
    Snapshot snapshot;
    for (auto& entry : settings.entries()) snapshot.emplace(entry.key, std::move(entry.value));

    std::string broken = checkSceneStack(director);
    // Types go before the other settings rules: those read a value of the wrong type as missing or
    // zero, or take a flag with std::get, which throws on another type.
    if (broken.empty()) broken = checkKeyTypes(snapshot);
    if (broken.empty()) broken = checkCounts(snapshot);
    if (broken.empty()) broken = checkVisitors(snapshot);
    // With no earlier snapshot, as on the first call or after reset, there is nothing to compare,
    // so the rules about changes are skipped.
    if (broken.empty() && !previous_.empty()) broken = checkWhatWasKept(snapshot);
    if (broken.empty() && !previous_.empty()) broken = checkComingsAndGoings(snapshot, now);
    const auto& stack = director.sceneStack();
    // An empty stack has already been reported as broken, but control still gets here, so back()
    // needs the guard.
    const std::string topScene = stack.empty() ? "" : stack.back()->typeName();
    if (broken.empty() && !previous_.empty()) broken = checkWhatWasSpent(snapshot, topScene);
    // Replaced after the comparisons and even when a rule broke, so the next call measures from
    // the newest state.
    previous_ = std::move(snapshot);
    previousTopScene_ = topScene;
    return broken;
}

std::string ProgressRules::checkSceneStack(const engine::Director& director) {
    const auto& stack = director.sceneStack();
    if (stack.empty()) return "the scene stack is empty";
    if (!dynamic_cast<const pl::PLHomePageScene*>(stack.front().get())) {
        return "the bottom scene is a " + stack.front()->typeName() + ", not the home page";
    }
    // No screen is opened from itself, so a screen twice on the stack was opened twice.
    std::set<std::string> shown;
    for (const auto& scene : stack) {
        if (!shown.insert(scene->typeName()).second) {
            return "two " + scene->typeName() + " scenes are on the stack";
        }
    }
    return {};
}

std::string ProgressRules::checkKeyTypes(const Snapshot& now) {
    for (const auto& [key, value] : now) {
        // The position of the type in the variant is taken as the SettingType, so the two orders
        // must stay the same.
        const auto type = static_cast<SettingType>(value.index());
        const std::optional<SettingType> known = pl::keys::storedTypeOf(key);
        if (!known) return "key " + key + " is not one the game stores";
        if (*known != type) {
            return "key " + key + " holds a " + platform::settingTypeName(type) + ", not a " +
                   platform::settingTypeName(*known);
        }
        const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value);
        if (bytes && bytes->size() != 4) return "time stamp " + key + " is not 4 bytes";
    }
    return {};
}

std::string ProgressRules::checkCounts(const Snapshot& now) {
    for (const auto& [key, value] : now) {
        const auto* number = std::get_if<std::int32_t>(&value);
        if (!number) continue;
        // Holds for every integer setting, whatever its key.
        if (*number < 0) {
            return key + " is negative: " + std::to_string(*number);
        }
        if (key.ends_with("_StayTime") && (*number < kShortestStay || *number > kLongestStay)) {
            return key + " is " + std::to_string(*number) + " s, outside 840 to 1199";
        }
    }
    return {};
}

std::string ProgressRules::checkVisitors(const Snapshot& now) {
    const std::set<std::string> visiting = visitingPids(now);
    if (static_cast<int>(visiting.size()) > kMostVisitors) {
        return std::to_string(visiting.size()) + " cats are visiting";
    }
    std::map<std::string, int> placesHeld;
    for (const auto& [key, value] : now) {
        if (!key.starts_with("posid")) continue;
        const auto* holder = std::get_if<std::string>(&value);
        // A free place must have no posid key at all: an empty name fails too, since a visiting
        // pid has at least one digit.
        if (!holder || !visiting.contains(*holder)) {
            return key + " names cat '" + (holder ? *holder : "") + "', which is not visiting";
        }
        ++placesHeld[*holder];
    }
    for (const std::string& pid : visiting) {
        // Indexing adds a zero for a cat that no place names, so holding none is reported just
        // like holding two.
        if (placesHeld[pid] != 1) {
            return "visiting cat " + pid + " holds " + std::to_string(placesHeld[pid]) + " places";
        }
        if (!stampOf(now, keyOf("L1C#_StartTime", pid))) {
            return "visiting cat " + pid + " has no start time";
        }
    }
    for (const auto& [key, value] : now) {
        const bool* tried = std::get_if<bool>(&value);
        // The rest of the key is the pid, so "isCatchedTag12" set to true requires cat 12 to be
        // visiting; a false value may remain after it leaves.
        if (tried && *tried && key.starts_with("isCatchedTag") &&
            !visiting.contains(key.substr(std::string("isCatchedTag").size()))) {
            return key + " is set for a cat that is not visiting";
        }
    }
    return {};
}

std::string ProgressRules::checkWhatWasKept(const Snapshot& now) const {
    for (const auto& [key, value] : previous_) {
        const auto found = now.find(key);
        // Only a flag that was true before is bound. Deleting it counts as going back, and the
        // test for a missing key must come first because the iterator is dereferenced after it.
        if (isOneWayFlag(key) && std::get_if<bool>(&value) && std::get<bool>(value) &&
            (found == now.end() || !std::get<bool>(found->second))) {
            return key + " went back to false";
        }
        // These keys outlast the visit: a cat that leaves keeps its start and stay times in the
        // store.
        if ((key.ends_with("_StartTime") || key.ends_with("_StayTime") ||
             key == "L1_GiftStartUseTime") &&
            found == now.end()) {
            return key + " was deleted";
        }
    }
    if (intOf(now, "pl_story_index") < intOf(previous_, "pl_story_index")) {
        return "the story index went back";
    }
    return {};
}

std::string ProgressRules::checkWhatWasSpent(const Snapshot& now,
                                             const std::string& topScene) const {
    // Coins are spent only on ingredients in the kitchen.
    if (intOf(now, "UserCoinHadCount") < intOf(previous_, "UserCoinHadCount") &&
        topScene != "PLCookingScene" && previousTopScene_ != "PLCookingScene") {
        return "coins went down from " + std::to_string(intOf(previous_, "UserCoinHadCount")) +
               " to " + std::to_string(intOf(now, "UserCoinHadCount")) + " outside the kitchen";
    }
    // A gift is spent only by setting it out, one at a time.
    static const std::regex owned(R"(GiftHadNumber(\d+))");
    for (const auto& [key, value] : previous_) {
        std::smatch match;
        if (!std::regex_match(key, match, owned)) continue;
        // Positive when gifts were used: 3 before and 2 now gives 1. A gain or no change is passed
        // over.
        const std::int32_t drop = intOf(previous_, key) - intOf(now, key);
        if (drop <= 0) continue;
        const std::int32_t gid = std::stoi(match[1]);
        // The gift must have newly appeared in one of the two slots, or the step must have begun
        // on PLGiftScene. A slot that already showed this gift explains nothing.
        const bool setOut =
            (intOf(now, "GiftShow1") == gid && intOf(previous_, "GiftShow1") != gid) ||
            (intOf(now, "GiftShow2") == gid && intOf(previous_, "GiftShow2") != gid) ||
            previousTopScene_ == "PLGiftScene";
        // Two gone in one step is a failure even when the gift was set out.
        if (drop > 1 || !setOut) {
            return key + " dropped by " + std::to_string(drop) + " without being set out once";
        }
    }
    return {};
}

std::string ProgressRules::checkComingsAndGoings(const Snapshot& now, std::int32_t clock) const {
    const std::set<std::string> before = visitingPids(previous_);
    const std::set<std::string> after = visitingPids(now);
    bool someoneArrived = false;
    for (const std::string& pid : after) {
        const std::string startKey = keyOf("L1C#_StartTime", pid);
        // A changed start time on a cat present both times means that it left and came back within
        // the step, so it counts as an arrival here and as a departure below.
        if (!before.contains(pid) || stampOf(previous_, startKey) != stampOf(now, startKey)) {
            someoneArrived = true;
        }
    }
    for (const std::string& pid : before) {
        const std::string startKey = keyOf("L1C#_StartTime", pid);
        const bool stayed =
            after.contains(pid) && stampOf(previous_, startKey) == stampOf(now, startKey);
        const auto start = stampOf(previous_, startKey);
        if (stayed || !start) continue;
        // Taken from the earlier snapshot, because a cat that has come back may have a new stay by
        // now.
        const std::int32_t stay = intOf(previous_, keyOf("L1C#_StayTime", pid));
        const std::int32_t elapsed = pl::secondsBetween(*start, clock);
        // The stay must be exceeded, not just reached: with a stay of 900 s, leaving after 900 is
        // broken and after 901 is fine.
        if (elapsed <= stay) {
            std::ostringstream out;
            out << "cat " << pid << " left " << elapsed << " s after it came, with a stay of "
                << stay << " s";
            return out.str();
        }
    }
    const auto lastPass = stampOf(previous_, "L1_GiftStartUseTime");
    if (someoneArrived && lastPass) {
        // Both the flag and the last pass come from before the step, as the step itself may have
        // changed them. With a wait of 700, an arrival after 699 s fails and one after 700 passes.
        const int wait =
            boolOf(previous_, "isFirstGiftRefreshTag") ? kArrivalWait : kFirstArrivalWait;
        const std::int32_t elapsed = pl::secondsBetween(*lastPass, clock);
        if (elapsed < wait) {
            return "a cat arrived " + std::to_string(elapsed) +
                   " s after the last arrival pass, before the wait of " + std::to_string(wait) +
                   " s";
        }
    }
    return {};
}

}  // namespace monkey
