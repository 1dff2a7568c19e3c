#pragma once

#include "platform/PlayerFiles.h"
#include "platform/desktop/UserFolders.h"

#include <filesystem>

namespace platform {

// The desktop keeps a photo in the pictures folder and a copy of the progress in the documents
// folder (UserFolders), as a new file: a name already there gets "-2", "-3"... before its
// extension.
class DesktopPlayerFiles final : public PlayerFiles {
public:
    DesktopPlayerFiles() = default;
    explicit DesktopPlayerFiles(UserFolders folders) : folders_(std::move(folders)) {}

    void offer(Kind kind, const std::string& name, std::string bytes, Done done) override;
    // No picker: the player drops a file onto the window.
    bool askForFile(Kind) override { return false; }

    // Writes bytes to a new file in folder named `name`, or the first of its numbered names
    // that is free; the file's path, or empty (with a log line) when none could be written.
    static std::filesystem::path writeNew(const std::filesystem::path& folder,
                                          const std::string& name, const std::string& bytes);

private:
    UserFolders folders_;
};

}  // namespace platform
