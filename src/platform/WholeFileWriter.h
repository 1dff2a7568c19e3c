#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Puts a file in place whole or not at all. Its bytes go into a temporary that this process
// creates itself beside the target, exclusively and never through a link someone left there,
// reach the disk, and only then is the temporary renamed to the target's name, so that
// whatever had that name is replaced as a name: nothing is ever written through it.
class WholeFileWriter {
public:
    // Copies the bytes of source (which is only read) to target. False, with the reason in
    // error, when they could not be put there whole; the temporary is then gone and target is
    // as it was.
    static bool copy(const std::filesystem::path& source, const std::filesystem::path& target,
                     std::string& error);

    // The names in a folder on the disk, after a rename in it.
    static void syncFolder(const std::filesystem::path& folder);
};

}  // namespace platform
