#pragma once

#include "platform/PlayerFiles.h"

namespace platform {

// The browser hands a file to the phone's share sheet where the browser can share files, and
// downloads it otherwise. done hears how it ended when the page says, a moment later. A file the
// player picks in the page's picker is written into the game's memory, at kPickedFile.
class BrowserPlayerFiles final : public PlayerFiles {
public:
    void offer(Kind kind, const std::string& name, std::string bytes, Done done) override;

    bool askForFile(Kind kind) override;

    // The page's answer: the Outcome's number. Ignored when no file waits for one.
    void finished(int outcome);
    // The page wrote the file the player picked at kPickedFile.
    void picked() const;

    static constexpr const char* kPickedFile = "/tmp/picked/progress.purrloft2";

private:
    Done waiting_;
    std::string name_;
};

}  // namespace platform
