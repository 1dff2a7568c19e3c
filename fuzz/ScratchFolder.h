#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// A folder of its own under the system's temporary directory, for fuzz targets whose input
// must be a file. Emptied on request between runs, removed with the process.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Removes everything inside, keeping the folder.
    void empty() const;
    // Writes (or replaces) a file directly inside the folder; returns its full path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
