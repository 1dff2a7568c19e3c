/*
 * Checks which cats may come for two set-out gifts and a food, as returned by
 * petArrayGetWithGifLevel1. Each result starts with the same seven common cats, followed by those
 * the gifts or food attract. A parameterised test compares pids and weights as ordered pairs of
 * text, so order and repeats count. A separate test checks that callers get rows of their own.
 */
#include "game/catalogue/PetAttraction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pl {
namespace {

using Candidates = std::vector<std::pair<std::string, std::string>>;  // pid, weight

const Candidates kCommonCats = {{"2", "0.2"},  {"5", "0.2"},  {"7", "0.2"}, {"13", "0.2"},
                                {"14", "0.2"}, {"15", "0.2"}, {"16", "0.2"}};

struct AttractionCase {
    int gift1;
    int gift2;
    int food;
    // A cat may appear twice here; each entry stands for one row of the result.
    Candidates added;  // after the common cats
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show the three
// inputs of a case; without it the struct would print as raw bytes.
void PrintTo(const AttractionCase& c, std::ostream* os) {
    *os << "(" << c.gift1 << ", " << c.gift2 << ", " << c.food << ")";
}

class PetAttractionTest : public testing::TestWithParam<AttractionCase> {};

TEST_P(PetAttractionTest, ListsTheCommonCatsThenTheAttractedOnes) {
    const AttractionCase& c = GetParam();
    Candidates expected = kCommonCats;
    expected.insert(expected.end(), c.added.begin(), c.added.end());

    Candidates got;
    for (const InfoDict& row : petArrayGetWithGifLevel1(c.gift1, c.gift2, c.food)) {
        // Only pid and probility are copied out below, so the size check is what catches an
        // additional key.
        EXPECT_EQ(row.size(), 2u);
        got.emplace_back(row.stringValue("pid"), row.stringValue("probility"));
    }
    EXPECT_EQ(got, expected);
}

// Gift order can matter: gifts 1 and 7 with food 5 add cat 17, while 7 and 1 do not, yet 3 and 7
// add it either way round. Gift 9 with food 3 lists cat 19 twice, which gives it 0.8 in total. The
// same gift in both slots, as in 2 and 2, adds its cats once. Values out of range, such as -1, 10
// and 7, add nothing and leave the common cats.
INSTANTIATE_TEST_SUITE_P(
    SetOut, PetAttractionTest,
    testing::Values(
        AttractionCase{0, 0, 0, {}}, AttractionCase{9, 0, 3, {{"19", "0.4"}, {"19", "0.4"}}},
        AttractionCase{
            2, 4, 3, {{"3", "0.3"}, {"8", "0.4"}, {"10", "0.3"}, {"12", "0.5"}, {"19", "0.4"}}},
        AttractionCase{
            4, 2, 3, {{"3", "0.3"}, {"8", "0.4"}, {"10", "0.3"}, {"12", "0.5"}, {"19", "0.4"}}},
        AttractionCase{7, 1, 5, {{"1", "0.4"}, {"24", "0.4"}}},
        AttractionCase{1, 7, 5, {{"1", "0.4"}, {"17", "0.4"}, {"24", "0.4"}}},
        AttractionCase{2, 2, 0, {{"3", "0.3"}, {"8", "0.4"}}},
        AttractionCase{0, 6, 0, {{"8", "0.4"}}},
        AttractionCase{8, 2, 0, {{"3", "0.3"}, {"8", "0.4"}, {"9", "0.4"}, {"11", "0.4"}}},
        AttractionCase{7, 5, 0, {{"4", "0.3"}, {"6", "0.4"}}},
        AttractionCase{5, 5, 0, {{"4", "0.3"}}}, AttractionCase{7, 3, 0, {{"17", "0.4"}}},
        AttractionCase{3, 7, 0, {{"17", "0.4"}}},
        AttractionCase{7, 3, 5, {{"17", "0.4"}, {"24", "0.4"}}},
        AttractionCase{
            5, 2, 3, {{"3", "0.3"}, {"4", "0.3"}, {"8", "0.4"}, {"19", "0.4"}, {"22", "0.4"}}},
        AttractionCase{2, 4, 0, {{"3", "0.3"}, {"8", "0.4"}, {"10", "0.3"}}},
        AttractionCase{0, 0, 1, {{"18", "0.4"}}}, AttractionCase{0, 0, 2, {{"20", "0.4"}}},
        AttractionCase{0, 0, 4, {{"21", "0.4"}}}, AttractionCase{0, 0, 6, {{"25", "0.4"}}},
        AttractionCase{0, 7, 6, {{"23", "0.4"}, {"25", "0.4"}}}, AttractionCase{-1, 10, 7, {}},
        AttractionCase{-2, -4, -3, {}}));

TEST(PetAttractionTableTest, EachCallBuildsNewRows) {
    std::vector<InfoDict> first = petArrayGetWithGifLevel1(1, 0, 0);
    first[0].set("probility", "9");
    first.clear();
    const std::vector<InfoDict> second = petArrayGetWithGifLevel1(1, 0, 0);
    // Seven common cats and one attracted by gift 1 make eight.
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[0].stringValue("probility"), "0.2");
}

}  // namespace
}  // namespace pl
