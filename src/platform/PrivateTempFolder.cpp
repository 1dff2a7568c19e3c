/*
 * Asks mkdtemp for the folder, which fills in the X's of the pattern in place, and sets the path
 * only on success, so the destructor removes nothing otherwise.
 */
#include "platform/PrivateTempFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {

PrivateTempFolder::PrivateTempFolder() {
    std::error_code error;
    std::string pattern = std::filesystem::temp_directory_path(error) / "purrloft2-XXXXXX";
    if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

PrivateTempFolder::~PrivateTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform
