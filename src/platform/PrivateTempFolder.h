#pragma once

#include <filesystem>

namespace platform {

// A fresh folder of this process's own under the system's temporary folder, removed with what
// is in it when this goes. Empty when none could be made.
class PrivateTempFolder {
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform
