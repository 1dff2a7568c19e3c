#include "engine/render/DrawListDiff.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// The index of the first command equal to `wanted` in list[from, from + kLookAhead).
std::optional<std::size_t> findAhead(const std::vector<DrawCommand>& list, std::size_t from,
                                     const DrawCommand& wanted) {
    const std::size_t end = std::min(list.size(), from + DrawListDiff::kLookAhead);
    for (std::size_t i = from; i < end; ++i) {
        if (list[i] == wanted) return i;
    }
    return std::nullopt;
}

void markRun(RedrawRegion& region, const std::vector<DrawCommand>& list, std::size_t from,
             std::size_t to) {
    for (std::size_t i = from; i < to; ++i) region.add(list[i].bounds);
}

}  // namespace

RedrawRegion DrawListDiff::changedRegion(const std::vector<DrawCommand>& before,
                                         const std::vector<DrawCommand>& after) {
    RedrawRegion region;
    std::size_t b = 0;
    std::size_t a = 0;
    while (b < before.size() && a < after.size()) {
        if (before[b] == after[a]) {
            ++b;
            ++a;
            continue;
        }
        // Commands removed before after[a], or added before before[b]: whichever run is
        // shorter. Neither found: the two commands differ (a node moved or changed its look).
        const std::optional<std::size_t> inBefore = findAhead(before, b + 1, after[a]);
        const std::optional<std::size_t> inAfter = findAhead(after, a + 1, before[b]);
        if (inBefore && (!inAfter || *inBefore - b <= *inAfter - a)) {
            markRun(region, before, b, *inBefore);
            b = *inBefore;
        } else if (inAfter) {
            markRun(region, after, a, *inAfter);
            a = *inAfter;
        } else {
            region.add(before[b++].bounds);
            region.add(after[a++].bounds);
        }
    }
    markRun(region, before, b, before.size());
    markRun(region, after, a, after.size());
    return region;
}

}  // namespace engine
