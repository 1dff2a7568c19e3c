#include "platform/CrashFolder.h"

#include "engine/base/Log.h"

#include <system_error>

namespace platform {

bool makeCrashFolder(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        engine::log("crash->cannot create " + directory.string() + ": " + error.message() +
                    "; crashes are not reported");
        return false;
    }
    return true;
}

}  // namespace platform
