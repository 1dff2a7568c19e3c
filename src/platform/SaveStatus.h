#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Whether what the player does still reaches lasting storage. Whatever keeps progress reports
// here when its writes stop lasting and when they last again: the settings store on a full
// disk or read-only media, a browser that refuses to keep its storage. Why does not matter to
// the game, which tells the player when this changes. Main thread only.
class SaveStatus {
public:
    // Called after each change of kept().
    using Listener = std::function<void(bool kept)>;

    // `source` names who reports ("settings store"); progress is kept while no source says
    // otherwise. A report that changes nothing calls no listener.
    void report(std::string_view source, bool kept);
    bool kept() const { return refusing_.empty(); }
    // One listener at a time; an empty one removes it.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::set<std::string, std::less<>> refusing_;
    Listener listener_;
};

}  // namespace platform
