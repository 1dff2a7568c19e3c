#pragma once

#include <functional>

namespace platform {

// A newer version of the game, fetched and checked whole while this one plays, that takes over
// when the game is next opened, never in the middle of a game: the browser's page keeps one so.
// The game tells the player once. A desktop game is replaced by its installer and never hears
// of one. Main thread only.
class NewVersion {
public:
    using Listener = std::function<void()>;

    // Called by the host once the new version is all there; only the first call counts, so the
    // listener hears of it once however often the host finds it.
    void arrived();
    bool waiting() const { return waiting_; }
    // One listener at a time; an empty one removes it. It is not called for an arrival before
    // it was set: whoever sets it looks at waiting() first.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    bool waiting_ = false;
    Listener listener_;
};

}  // namespace platform
