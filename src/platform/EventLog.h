#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the platform reported, in the order it happened: analytics events, sounds and share
// requests. Scripted play writes it out with its `events` command; tests look at it.
class EventLog {
public:
    enum class Kind { Analytics, Effect, MusicPlay, MusicStop, Share };

    struct Event {
        Kind kind = Kind::Analytics;
        std::string name;                          // analytics only
        std::map<std::string, std::string> attrs;  // analytics only
        std::string file;                          // effect and music play
        float volume = 0;                          // effect: what it is mixed at, 0 to 1
        bool loop = false;                         // music play
    };

    // Keeps at most `capacity` events; the oldest go first, so a long session stays small.
    explicit EventLog(std::size_t capacity = 100000);

    void recordAnalytics(std::string_view name, const std::map<std::string, std::string>& attrs);
    // `volume` is the effect's gain times the effects volume: how loud it plays while the sound
    // is on. Tests read it; the JSON leaves it out.
    void recordEffect(std::string_view file, float volume = 1.0f);
    void recordMusicPlay(std::string_view file, bool loop);
    void recordMusicStop();
    void recordShare();

    const std::vector<Event>& events() const { return events_; }
    std::size_t count(Kind kind) const;
    void clear() { events_.clear(); }

    // The events as a JSON array, one event per line:
    // [{"kind":"effect","file":"music/tap0.mp3"}, {"kind":"music","action":"stop"}, ...]
    std::string toJson() const;

private:
    void append(Event event);

    std::size_t capacity_;
    std::vector<Event> events_;
    bool droppedLogged_ = false;
};

}  // namespace platform
