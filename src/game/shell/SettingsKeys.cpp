/*
 * Builds the keys of saved values by joining fixed text with a level, an id or a slot number. Each
 * function is pure and returns a new string, and numbers are written in decimal. Changing any
 * literal here would make values already stored under the old key unreachable.
 */
#include "game/shell/SettingsKeys.h"

namespace pl::keys {

namespace {

std::string joined(std::string_view a, std::string_view b, std::string_view c = {},
                   std::string_view d = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size() + d.size());
    key.append(a).append(b).append(c).append(d);
    return key;
}

}  // namespace

std::string catIsHere(std::string_view level, std::string_view pid) {
    // Level "2" and pid "7" give "L2C7_IsHere". The inner string is a temporary that lives until
    // the outer call has copied it, so the view of it stays valid.
    return joined("L", level, "C", joined(pid, "_IsHere"));
}

std::string catStartTime(std::string_view level, std::string_view pid) {
    return joined("L", level, "C", joined(pid, "_StartTime"));
}

std::string catStayTime(std::string_view level, std::string_view pid) {
    return joined("L", level, "C", joined(pid, "_StayTime"));
}

std::string lastArrivalPass(std::string_view level) {
    return joined("L", level, "_GiftStartUseTime");
}

std::string positionHolder(std::string_view posid) {
    return joined("posid", posid);
}

std::string catTriedThisVisit(int pid) {
    return joined("isCatchedTag", std::to_string(pid));
}

std::string catCollected(std::string_view pid) {
    return joined("catIsCollectTag", pid);
}

std::string giftInSlot(int slot) {
    return joined("GiftShow", std::to_string(slot));
}

std::string giftsOwned(int gid) {
    return joined("GiftHadNumber", std::to_string(gid));
}

}  // namespace pl::keys
