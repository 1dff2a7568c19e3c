/*
 * Turns the gifts and food set out into a weighted list of cats that may come. A table of rules,
 * built once, pairs a condition with a pid and a weight; each request tests the whole table in
 * order and appends a row per rule that holds. Rows are not merged, so a pid reached by two rules
 * keeps both weights: gift 9 with food 3 lists pid 19 twice at 0.4.
 */
#include "game/catalogue/PetAttraction.h"

#include <functional>
#include <utility>

namespace pl {

namespace {

struct SetOut {
    int gift1;
    int gift2;
    int food;
};

// A test on what is set out that composes with && and ||, so that each rule of the table
// reads as it is meant.
class Condition {
public:
    explicit Condition(std::function<bool(const SetOut&)> test) : test_(std::move(test)) {}
    bool operator()(const SetOut& setOut) const { return test_(setOut); }

    // The operands are captured by copy because the conditions written in the table are
    // temporaries. Both are built at once, but the test itself still stops at the first false one.
    friend Condition operator&&(Condition a, Condition b) {
        return Condition([a, b](const SetOut& s) { return a(s) && b(s); });
    }
    friend Condition operator||(Condition a, Condition b) {
        return Condition([a, b](const SetOut& s) { return a(s) || b(s); });
    }

private:
    std::function<bool(const SetOut&)> test_;
};

Condition always() {
    return Condition([](const SetOut&) { return true; });
}

// The same gift in both slots still makes the rule hold just once, so it adds no extra weight.
Condition eitherSlotHolds(int gid) {
    return Condition([gid](const SetOut& s) { return s.gift1 == gid || s.gift2 == gid; });
}

// One slot holds a and the other b, in either order.
Condition pairOf(int a, int b) {
    return Condition([a, b](const SetOut& s) {
        return (s.gift1 == a && s.gift2 == b) || (s.gift1 == b && s.gift2 == a);
    });
}

Condition secondSlotHolds(int gid) {
    return Condition([gid](const SetOut& s) { return s.gift2 == gid; });
}

Condition foodIs(int fid) {
    return Condition([fid](const SetOut& s) { return s.food == fid; });
}

struct AttractionRule {
    Condition condition;
    const char* pid;
    const char* probility;
};

// Built on the first call and shared by later ones; the rules hold no state of a request.
const std::vector<AttractionRule>& attractionRules() {
    static const std::vector<AttractionRule> rules = {
        {always(), "2", "0.2"},
        {always(), "5", "0.2"},
        {always(), "7", "0.2"},
        {always(), "13", "0.2"},
        {always(), "14", "0.2"},
        {always(), "15", "0.2"},
        {always(), "16", "0.2"},
        {eitherSlotHolds(1), "1", "0.4"},
        {eitherSlotHolds(9), "19", "0.4"},
        {eitherSlotHolds(2), "3", "0.3"},
        {eitherSlotHolds(5), "4", "0.3"},
        {eitherSlotHolds(2) || eitherSlotHolds(6), "8", "0.4"},
        {pairOf(2, 8), "9", "0.4"},
        {pairOf(5, 7), "6", "0.4"},
        {eitherSlotHolds(4), "10", "0.3"},
        {eitherSlotHolds(8), "11", "0.4"},
        {pairOf(2, 4) && foodIs(3), "12", "0.5"},
        // Only the second slot counts with the food here: gift 7 in slot 1 with food 5 does not.
        {pairOf(3, 7) || (secondSlotHolds(7) && foodIs(5)), "17", "0.4"},
        {foodIs(1), "18", "0.4"},
        {foodIs(2), "20", "0.4"},
        {foodIs(3), "19", "0.4"},
        {pairOf(2, 5) && foodIs(3), "22", "0.4"},
        {foodIs(4), "21", "0.4"},
        {foodIs(5), "24", "0.4"},
        {eitherSlotHolds(7) && foodIs(6), "23", "0.4"},
        {foodIs(6), "25", "0.4"},
    };
    return rules;
}

}  // namespace

// For gifts 2 and 5 with food 3, the seven common cats add 1.4, then pids 3 and 4 add 0.3 each and
// pids 8, 19 and 22 add 0.4 each. The total is 3.2, so pid 22 has a chance of 0.4 / 3.2, one in
// eight. With nothing set out only the seven common rows remain, each equally likely.
std::vector<InfoDict> petArrayGetWithGifLevel1(int gift1, int gift2, int food) {
    const SetOut setOut{gift1, gift2, food};
    std::vector<InfoDict> candidates;
    for (const AttractionRule& rule : attractionRules()) {
        if (rule.condition(setOut)) {
            candidates.push_back({{"pid", rule.pid}, {"probility", rule.probility}});
        }
    }
    return candidates;
}

}  // namespace pl
