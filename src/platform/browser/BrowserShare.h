#pragma once

#include "platform/ShareBackend.h"

namespace platform {

// The browser's answer to the share request: the invitation goes to the device's share sheet
// where the browser has one (navigator.share), otherwise to the clipboard. The results hear how
// it ended when the page says, a moment later.
class BrowserShare final : public ShareBackend {
public:
    void offer(const std::string& invitation, const ShareResults& results) override;

    // The page's answer: the ShareOutcome's number. Ignored when no share is waiting for one.
    void finished(int outcome);

private:
    const ShareResults* waiting_ = nullptr;
};

}  // namespace platform
