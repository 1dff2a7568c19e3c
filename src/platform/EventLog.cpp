#include "platform/EventLog.h"

#include "engine/base/Log.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

void writeEvent(JsonWriter& writer, const EventLog::Event& event) {
    writer.StartObject();
    writer.Key("kind");
    switch (event.kind) {
        case EventLog::Kind::Analytics:
            writer.String("analytics");
            writer.Key("name");
            writer.String(event.name);
            writer.Key("attrs");
            writer.StartObject();
            for (const auto& [key, value] : event.attrs) {
                writer.String(key);
                writer.String(value);
            }
            writer.EndObject();
            break;
        case EventLog::Kind::Effect:
            writer.String("effect");
            writer.Key("file");
            writer.String(event.file);
            break;
        case EventLog::Kind::MusicPlay:
            writer.String("music");
            writer.Key("action");
            writer.String("play");
            writer.Key("file");
            writer.String(event.file);
            writer.Key("loop");
            writer.Bool(event.loop);
            break;
        case EventLog::Kind::MusicStop:
            writer.String("music");
            writer.Key("action");
            writer.String("stop");
            break;
        case EventLog::Kind::Share:
            writer.String("share");
            break;
    }
    writer.EndObject();
}

}  // namespace

EventLog::EventLog(std::size_t capacity) : capacity_(capacity) {
    // With a capacity of 0 the first append would find the log full and erase from an empty list.
    assert(capacity > 0 && "an event log needs room for at least one event");
}

void EventLog::recordAnalytics(std::string_view name,
                               const std::map<std::string, std::string>& attrs) {
    // The kind stays at its default, Analytics.
    Event event;
    event.name = name;
    event.attrs = attrs;
    append(std::move(event));
}

void EventLog::recordEffect(std::string_view file, float volume) {
    Event event;
    event.kind = Kind::Effect;
    event.file = file;
    event.volume = volume;
    append(std::move(event));
}

void EventLog::recordMusicPlay(std::string_view file, bool loop) {
    Event event;
    event.kind = Kind::MusicPlay;
    event.file = file;
    event.loop = loop;
    append(std::move(event));
}

void EventLog::recordMusicStop() {
    Event event;
    event.kind = Kind::MusicStop;
    append(std::move(event));
}

void EventLog::recordShare() {
    Event event;
    event.kind = Kind::Share;
    append(std::move(event));
}

// Counts the events still kept; those dropped at the limit or removed by clear() are not included.
std::size_t EventLog::count(Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        events_.begin(), events_.end(), [kind](const Event& e) { return e.kind == kind; }));
}

std::string EventLog::toJson() const {
    std::string json = "[";
    for (std::size_t i = 0; i < events_.size(); ++i) {
        json += i == 0 ? "\n" : ",\n";
        json += jsonText([&event = events_[i]](JsonWriter& writer) { writeEvent(writer, event); });
    }
    json += events_.empty() ? "]\n" : "\n]\n";
    return json;
}

void EventLog::append(Event event) {
    // Makes room before adding: with a capacity of 3 and events 1, 2, 3, adding 4 leaves 2, 3, 4.
    if (events_.size() == capacity_) {
        // Dropping one at the front is linear, but it only happens in sessions far longer
        // than any script.
        events_.erase(events_.begin());
        if (!droppedLogged_) {
            engine::log("events->the log is full; the oldest events are dropped");
            // Stays set after clear(), so the message appears at most once for each log.
            droppedLogged_ = true;
        }
    }
    events_.push_back(std::move(event));
}

}  // namespace platform
