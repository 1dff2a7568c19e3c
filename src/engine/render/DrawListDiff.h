#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/RedrawRegion.h"

#include <vector>

namespace engine {

// Where two frames' pictures may differ, from their draw lists. The lists are matched in order,
// as a common subsequence of equal commands; every command left unmatched, on either side,
// marks its pixels. A pixel outside them is covered in both frames by the same commands in the
// same order, over the same clear colour, so it is the same.
class DrawListDiff {
public:
    // How far ahead a command is looked for when the lists part: an inserted or removed run of
    // up to this many commands costs only its own pixels.
    static constexpr std::size_t kLookAhead = 64;

    static RedrawRegion changedRegion(const std::vector<DrawCommand>& before,
                                      const std::vector<DrawCommand>& after);
};

}  // namespace engine
