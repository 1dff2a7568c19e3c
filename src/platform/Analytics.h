#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class EventLog;
class WallClock;

// Reports what the player does. Each event is one JSON line appended to analytics.jsonl in the
// data directory, {"time":1700000000,"name":"catchSuccess","attrs":{"hitCount":"25"}}, and is
// recorded in the event log. A line that cannot be written is logged and dropped; the game
// goes on.
class Analytics {
public:
    using Attributes = std::map<std::string, std::string>;
    static constexpr const char* kFileName = "analytics.jsonl";

    Analytics(std::filesystem::path dataDir, const WallClock& clock, EventLog& events);

    void event(std::string_view name);
    void event(std::string_view name, const Attributes& attrs);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    const WallClock& clock_;
    EventLog& events_;
};

}  // namespace platform
