/*
 * Picks a row at random in proportion to its weight: a uniform number is scaled by the total, then
 * used up row by row.
 */
#include "game/catalogue/WeightedDraw.h"

#include "game/shell/GameRandom.h"

namespace pl {

namespace {

// Spelt so in every weighted table of the game; the key stays as it is.
constexpr const char* kWeightKey = "probility";
constexpr int kFallbackGiftId = 1;

}  // namespace

float weightTotal(const std::vector<InfoDict>& rows) {
    float total = 0.0f;
    for (const InfoDict& row : rows) {
        total += row.floatValue(kWeightKey);
    }
    return total;
}

// With weights 0.5, 0.3, 0.2 and r = 0.6, the first row leaves about 0.1, which is below 0.3, so
// index 1 is chosen.
std::optional<std::size_t> weightedRowIndex(const std::vector<InfoDict>& rows, float r) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float weight = rows[i].floatValue(kWeightKey);
        if (r < weight) {
            return i;
        }
        r -= weight;
    }
    return std::nullopt;
}

std::optional<std::size_t> drawArrivalIndex(const std::vector<InfoDict>& candidates, double u) {
    const float r = static_cast<float>(u) * weightTotal(candidates);
    return weightedRowIndex(candidates, r);
}

int drawGiftId(const std::vector<InfoDict>& drops, double u) {
    const float r = static_cast<float>(shortOfOne(u)) * weightTotal(drops);
    const std::optional<std::size_t> chosen = weightedRowIndex(drops, r);
    // An empty list, or rounding in the subtractions, can leave chosen empty, so it is tested
    // before use.
    return chosen ? drops[*chosen].intValue("gid") : kFallbackGiftId;
}

}  // namespace pl
