/*
 * Makes a uniquely named directory, fills it with files on request and deletes the whole tree on
 * destruction.
 */
#include "support/TemporaryFolder.h"

#include <cassert>
#include <cstdlib>
#include <fstream>
#include <string>

namespace support {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pl-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the buffer must be writable.
    const char* made = mkdtemp(pattern.data());
    assert(made && "could not make a temporary folder");
    path_ = made ? made : pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(std::string_view relativePath,
                                             std::string_view contents) const {
    const std::filesystem::path full = path_ / relativePath;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return full;
}

}  // namespace support
