#pragma once

#include <string>

namespace platform {

class ShareResults;

// How a host hands the game's invitation to the device: the desktop copies it to the clipboard,
// a browser page offers it to the device's share sheet. The services own one, given to them at
// construction, and call it for each share the game asks for.
class ShareBackend {
public:
    virtual ~ShareBackend() = default;

    // Offers the invitation. How that ended goes to results, before this returns or later; the
    // results outlive the backend.
    virtual void offer(const std::string& invitation, const ShareResults& results) = 0;
};

}  // namespace platform
