#pragma once

#include "platform/ShareBackend.h"

namespace platform {

// The desktop's answer to the share request: the invitation goes to the clipboard (when a
// window system is up), and the results hear at once whether it was copied.
class DesktopShare final : public ShareBackend {
public:
    void offer(const std::string& invitation, const ShareResults& results) override;
};

}  // namespace platform
