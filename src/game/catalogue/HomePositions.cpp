/*
 * Hands out the fixed garden places of a level as text records, or an empty list for a level
 * without a table.
 */
#include "game/catalogue/HomePositions.h"

namespace pl {

namespace {

struct PositionRow {
    const char* posid;
    const char* x;
    const char* y;
    const char* distance;
};

// A greater distance draws a smaller cat: 100 keeps full size, while 155 at posid 10 gives 100 /
// 155, about 0.65.
constexpr PositionRow kLevel1Positions[] = {
    {"1", "84", "550", "140"},   {"2", "130", "130", "100"}, {"3", "177", "233", "115"},
    {"4", "232", "98", "100"},   {"5", "360", "200", "110"}, {"6", "230", "320", "130"},
    {"7", "290", "475", "150"},  {"8", "390", "520", "130"}, {"9", "270", "395", "140"},
    {"10", "220", "490", "155"},
};

}  // namespace

std::vector<InfoDict> positionArrayWithLevel(const std::string& level) {
    std::vector<InfoDict> positions;
    // The level is compared as text, so "01" has no places either.
    if (level != "1") {
        return positions;
    }
    for (const PositionRow& row : kLevel1Positions) {
        positions.push_back(
            {{"posid", row.posid}, {"x", row.x}, {"y", row.y}, {"distance", row.distance}});
    }
    return positions;
}

}  // namespace pl
