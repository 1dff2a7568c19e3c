#pragma once

#include "platform/PlayerFiles.h"

namespace platform {

// The browser hands a file to the phone's share sheet where the browser can share files, and
// downloads it otherwise. done hears how it ended when the page says, a moment later.
class BrowserPlayerFiles final : public PlayerFiles {
public:
    void offer(Kind kind, const std::string& name, std::string bytes, Done done) override;

    // The page's answer: the Outcome's number. Ignored when no file waits for one.
    void finished(int outcome);

private:
    Done waiting_;
    std::string name_;
};

}  // namespace platform
