#pragma once

#include <filesystem>
#include <string_view>

namespace support {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes, even after a test took away its write permission. For asset roots and data
// directories of tests, and for fuzz targets whose input must be a file. A folder that cannot
// be made, or a file that cannot be written, stops the program with a line saying so: without
// them a test or a fuzz run would check nothing.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes (or replaces) a file at a path relative to the folder, making the folders on the
    // way; returns its full path.
    std::filesystem::path write(std::string_view relativePath, std::string_view contents) const;
    // Removes everything inside, keeping the folder.
    void empty() const;

private:
    std::filesystem::path path_;
};

}  // namespace support
