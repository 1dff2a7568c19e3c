#pragma once

#include "game/catalogue/InfoDict.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace pl {

// Draws by weight over rows that carry a "probility" weight (attraction candidates, gift
// drops). The uniform numbers come in as arguments, so the draws repeat in tests.

// The rows' weights added up in single precision, in list order.
float weightTotal(const std::vector<InfoDict>& rows);

// Walks the rows in order: a row whose weight is greater than r is chosen, otherwise its
// weight is taken off r and the walk goes on. Nothing when the walk ends without a choice.
std::optional<std::size_t> weightedRowIndex(const std::vector<InfoDict>& rows, float r);

// A visiting cat: r = u · total, where u is the draw in [0, 0.9999).
std::optional<std::size_t> drawArrivalIndex(const std::vector<InfoDict>& candidates, double u);

// The gift a caught cat leaves: r = u × 0.9999 × total, where u is the draw in [0, 1).
// Gift 1 when the walk chooses nothing.
int drawGiftId(const std::vector<InfoDict>& drops, double u);

}  // namespace pl
