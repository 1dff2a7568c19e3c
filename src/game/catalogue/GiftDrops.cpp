/*
 * Maps a cat's pid to the gifts it may leave and hands the matching rows out as text records for
 * the weighted draw. The order of rows matters, because the draw walks them from the front.
 */
#include "game/catalogue/GiftDrops.h"

namespace pl {

namespace {

struct DropRow {
    const char* gid;
    const char* probility;
};

// The rows sit in a vector because cats have from two to nine of them. Weights need not add up to
// 1, since the draw scales by their total: pid 13 has three rows of 0.5, total 1.5, so each gift
// comes up about one time in three.
struct PetDrops {
    int pid;
    std::vector<DropRow> rows;
};

// clang-format off
const PetDrops kDrops[] = {
    {1, {{"1", "0.5"}, {"5", "0.3"}, {"9", "0.2"}}},
    {2, {{"4", "0.6"}, {"5", "0.2"}, {"6", "0.2"}}},
    {3, {{"2", "0.6"}, {"6", "0.4"}}},
    {4, {{"4", "0.7"}, {"8", "0.3"}}},
    {5, {{"3", "0.7"}, {"4", "0.3"}}},
    {6, {{"3", "0.6"}, {"4", "0.4"}}},
    {7, {{"4", "0.6"}, {"2", "0.4"}}},
    {8, {{"2", "0.4"}, {"6", "0.6"}}},
    {9, {{"2", "0.6"}, {"6", "0.4"}}},
    {10, {{"2", "0.6"}, {"4", "0.4"}}},
    {11, {{"4", "0.4"}, {"5", "0.2"}, {"8", "0.4"}}},
    {12, {{"1", "0.5"}, {"2", "0.1"}, {"3", "0.1"}, {"4", "0.1"}, {"5", "0.1"}, {"6", "0.1"}}},
    {13, {{"5", "0.5"}, {"6", "0.5"}, {"7", "0.5"}}},
    {14, {{"2", "0.5"}, {"4", "0.5"}}},
    {15, {{"3", "0.6"}, {"4", "0.4"}}},
    {16, {{"1", "0.6"}, {"3", "0.4"}}},
    {17, {{"2", "0.2"}, {"3", "0.2"}, {"4", "0.2"}, {"5", "0.2"}, {"7", "0.2"}}},
    {18, {{"3", "0.4"}, {"7", "0.4"}}},
    {19, {{"1", "0.3"}, {"9", "0.5"}}},
    {20, {{"4", "0.4"}, {"5", "0.4"}}},
    {21, {{"4", "0.4"}, {"5", "0.4"}}},
    {22, {{"1", "0.5"}, {"2", "0.1"}, {"3", "0.1"}, {"4", "0.1"}, {"5", "0.1"}, {"6", "0.1"},
          {"7", "0.1"}, {"8", "0.1"}, {"9", "0.1"}}},
    {23, {{"6", "0.4"}, {"7", "0.4"}, {"8", "0.4"}}},
    {24, {{"3", "0.4"}, {"9", "0.4"}}},
    {25, {{"1", "0.4"}, {"8", "0.4"}}},
};
// clang-format on

const std::vector<DropRow> kOtherPetDrops = {{"1", "0.5"}, {"2", "0.5"}};

// The reference points into tables that live as long as the program, so the caller may walk the
// rows without a copy.
const std::vector<DropRow>& dropRowsOf(int pid) {
    for (const PetDrops& drops : kDrops) {
        if (drops.pid == pid) {
            return drops.rows;
        }
    }
    return kOtherPetDrops;
}

}  // namespace

std::vector<InfoDict> giftArrayGetWithPid(int pid) {
    std::vector<InfoDict> rows;
    for (const DropRow& row : dropRowsOf(pid)) {
        rows.push_back({{"gid", row.gid}, {"probility", row.probility}});
    }
    return rows;
}

}  // namespace pl
