#pragma once

#include <filesystem>

namespace platform {

// Makes the folder crash reports go to, with the folders on the way. False, with a log line
// saying that crashes are not reported, when it cannot be made.
bool makeCrashFolder(const std::filesystem::path& directory);

}  // namespace platform
