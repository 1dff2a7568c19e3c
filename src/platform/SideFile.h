#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A file beside the saved progress that the game appends lines to (analytics, the settings
// journal). It is opened without blocking and used only when it is a regular file, so that a
// FIFO, a folder or a device left in its place cannot stop or hang the game.
class SideFile {
public:
    // Null, with the reason in why, when the file cannot be opened for appending or is not a
    // regular file.
    static std::unique_ptr<SideFile> openForAppend(const std::filesystem::path& file,
                                                   std::string& why);
    ~SideFile();
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    // The whole text at the end of the file, in one write; false, with the reason in why, when
    // not all of it got there.
    bool append(std::string_view text, std::string& why);
    // On the disk (fsync); false, with the reason in why, when the system says it is not.
    bool sync(std::string& why);

private:
    explicit SideFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace platform
