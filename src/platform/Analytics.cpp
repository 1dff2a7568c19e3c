#include "platform/Analytics.h"

#include "engine/base/Log.h"
#include "platform/EventLog.h"
#include "platform/JsonText.h"
#include "platform/SideFile.h"
#include "platform/WallClock.h"

#include <memory>

namespace platform {
namespace {

std::string eventLine(std::int64_t time, std::string_view name,
                      const Analytics::Attributes& attrs) {
    return jsonLine([&](JsonWriter& writer) {
        writer.StartObject();
        writer.Key("time");
        writer.Int64(time);
        writer.Key("name");
        writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.Key("attrs");
        writer.StartObject();
        for (const auto& [key, value] : attrs) {
            writer.String(key);
            writer.String(value);
        }
        writer.EndObject();
        writer.EndObject();
    });
}

}  // namespace

Analytics::Analytics(std::filesystem::path dataDir, const WallClock& clock, EventLog& events)
    : path_(std::move(dataDir) / kFileName), clock_(clock), events_(events) {}

void Analytics::event(std::string_view name) {
    event(name, {});
}

void Analytics::event(std::string_view name, const Attributes& attrs) {
    // Recorded before the file is touched, so the event log has the event even when the write
    // fails.
    events_.recordAnalytics(name, attrs);
    const std::string line = eventLine(clock_.now(), name, attrs);
    // Opened for each event: events are rare, and nothing is left half-written in a buffer if
    // the game is killed.
    std::string why;
    const std::unique_ptr<SideFile> file = SideFile::openForAppend(path_, why);
    if (!file || !file->append(line, why)) {
        engine::log("analytics->cannot write " + std::string(name) + " to " + path_.string() +
                    " (" + why + "); the event is dropped");
    }
}

}  // namespace platform
