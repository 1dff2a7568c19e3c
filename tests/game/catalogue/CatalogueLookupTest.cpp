#include "game/catalogue/CatalogueLookup.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/PetCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

TEST(CatalogueLookupTest, TheLastRowWhoseIdReadsAsTheIdWins) {
    // clang-format off
    const std::vector<InfoDict> rows = {
        {{"gid", "1"}, {"gName", "first one"}},  // hidden by the later row of its id
        {{"gid", "2"}, {"gName", "two"}},
        {{"gid", "1"}, {"gName", "last one"}},
        {{"gid", "3rd"}, {"gName", "three"}},    // read as a number, as every number of a record
        {{"gName", "without an id"}},            // a missing id reads as 0
    };
    // clang-format on
    const std::pair<int, const char*> cases[] = {
        {1, "last one"},
        {2, "two"},
        {3, "three"},
        {0, "without an id"},
    };
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lastRowWithId(rows, "gid", id).stringValue("gName"), name);
    }
    EXPECT_TRUE(lastRowWithId(rows, "gid", 4).empty());
    EXPECT_TRUE(lastRowWithId({}, "gid", 1).empty());
}

struct CatalogueCase {
    const char* name;
    std::vector<InfoDict> (*rows)();
    InfoDict (*lookup)(int);
    const char* idKey;
    std::vector<int> unknownIds;
};

class CatalogueTest : public testing::TestWithParam<CatalogueCase> {};

// The ids of a catalogue are unique, so each row is the last match of its own id.
TEST_P(CatalogueTest, EachRowIsWhatItsIdLooksUp) {
    const CatalogueCase& c = GetParam();
    const std::vector<InfoDict> rows = c.rows();
    ASSERT_FALSE(rows.empty());
    for (const InfoDict& row : rows) {
        SCOPED_TRACE(row.stringValue(c.idKey));
        EXPECT_EQ(c.lookup(row.intValue(c.idKey)), row);
    }
}

TEST_P(CatalogueTest, UnknownIdsGiveAnEmptyRecord) {
    const CatalogueCase& c = GetParam();
    for (const int id : c.unknownIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(c.lookup(id).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueTest,
    testing::Values(
        CatalogueCase{
            "Pets", petDictionaryArrayLevel1, petDicDataWithPid, "pid", {26, -1, 9999, 100000}},
        CatalogueCase{"Gifts", giftDictionaryArray, giftDicDataWithGid, "gid", {0, 10, -1, -9}},
        CatalogueCase{"Foods", foodArray, foodDicDataWithFid, "fid", {0, 7, -1, 100}}),
    [](const testing::TestParamInfo<CatalogueCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace pl
