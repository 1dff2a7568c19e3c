/*
 * Writes text to the standard streams by explicit length, because a string_view need not be
 * null-terminated.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

void log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logStdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace engine
