#pragma once

#include <functional>

namespace platform {

// How a share the game asked for ended.
enum class ShareOutcome {
    Shared,     // the device's share sheet took the invitation
    Copied,     // the invitation is on the clipboard
    Failed,     // neither could be done
    Cancelled,  // the player closed the share sheet without sharing
};

// Carries the answer to a share request back to the game. The host answers when it knows: on
// the desktop before the request returns, in the browser later, once the share sheet or the
// clipboard has answered. Main thread only.
class ShareResults {
public:
    using Listener = std::function<void(ShareOutcome)>;

    // Replaces the listener; an empty one stops listening. Answers that come while nobody
    // listens are dropped.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Called by the host, between frames or inside the touch that asked.
    void report(ShareOutcome outcome) const {
        if (listener_) listener_(outcome);
    }

private:
    Listener listener_;
};

}  // namespace platform
