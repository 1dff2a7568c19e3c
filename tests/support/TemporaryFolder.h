#pragma once

#include <filesystem>
#include <string_view>

namespace support {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes. For asset roots and data directories of tests.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file at a path relative to the folder, making the folders on the way; returns
    // its full path.
    std::filesystem::path write(std::string_view relativePath, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

}  // namespace support
