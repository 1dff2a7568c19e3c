#include "game/shell/SavedNumbers.h"

#include "platform/Services.h"

#include <algorithm>
#include <limits>

namespace pl {
namespace {

std::int32_t savedIntPlus(std::string_view key, std::int64_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t stored = platform::services().settings().getInt(key);
    // An amount near the int64 limits cannot overflow the sum: clamp it to what can matter.
    const std::int64_t step =
        std::clamp<std::int64_t>(amount, 2LL * Limits::min(), 2LL * Limits::max());
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored + step, Limits::min(), Limits::max()));
}

}  // namespace

std::int32_t addToSavedInt(std::string_view key, std::int64_t amount) {
    const std::int32_t sum = savedIntPlus(key, amount);
    platform::services().settings().setInt(key, sum);
    return sum;
}

}  // namespace pl
