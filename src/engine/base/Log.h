#pragma once

#include <string_view>

namespace engine {

// The debug log: one line on standard error. The game's few lines for standard output go
// through logStdout.
void log(std::string_view line);
void logStdout(std::string_view text);

}  // namespace engine
