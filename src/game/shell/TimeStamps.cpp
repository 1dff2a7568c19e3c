#include "game/shell/TimeStamps.h"

#include "engine/base/Log.h"
#include "platform/Services.h"
#include "platform/TimeStamp.h"

#include <ctime>

namespace pl {

std::int32_t nowTimeStamp() {
    // The low 32 bits, as the saved form keeps them: past 2038 the stamp wraps to negative.
    const auto seconds = static_cast<std::uint64_t>(platform::services().clock().now());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

std::int32_t secondsBetween(std::int32_t earlier, std::int32_t later) {
    // Unsigned subtraction wraps by definition; the conversion back to int32 is modular in C++20.
    const std::uint32_t difference =
        static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier);
    return static_cast<std::int32_t>(difference);
}

std::optional<std::int32_t> readTimeStamp(std::string_view key) {
    const auto data = platform::services().settings().getData(key);
    if (!data) return std::nullopt;
    const auto stamp = platform::decodeTimeStamp(*data);
    if (!stamp)
        engine::log("time stamp " + std::string(key) + " is too short, read as never written");
    return stamp;
}

void writeTimeStamp(std::string_view key, std::int32_t stamp) {
    const auto bytes = platform::encodeTimeStamp(stamp);
    platform::services().settings().setData(key, bytes);
}

std::string calendarDay(std::int64_t epochSeconds) {
    const auto moment = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    char text[16] = "";
    if (!localtime_r(&moment, &local) ||
        std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) {
        return "0000-00-00";
    }
    return text;
}

}  // namespace pl
