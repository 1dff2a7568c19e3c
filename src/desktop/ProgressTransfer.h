#pragma once

#include "host/CommandLine.h"

#include <iosfwd>

namespace desktop {

// --export FILE and --import FILE: the saved progress of the data folder carried out as one
// file, or a carried file checked and put in its place, without playing.
class ProgressTransfer {
public:
    // 0 when it was done (what was done on out), 1 with the reason on errors when not.
    static int run(const host::Options& options, std::ostream& out, std::ostream& errors);
};

}  // namespace desktop
