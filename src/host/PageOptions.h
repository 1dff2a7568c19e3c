#pragma once

#include "host/CommandLine.h"

#include <string>
#include <vector>

namespace host {

// The options a browser page gives the game: those of the command line that make sense there
// (lang, seed, clock, frame), each as a name and its value, in the order of the page's query
// string.
struct PageOption {
    std::string name;
    std::string value;
};

struct PageOptionsResult {
    Options options;
    // One line for each option left out: not one of the four, or a value not understood.
    std::vector<std::string> ignored;
};

// A later option of the same name wins, as on the command line.
PageOptionsResult parsePageOptions(const std::vector<PageOption>& given);

}  // namespace host
