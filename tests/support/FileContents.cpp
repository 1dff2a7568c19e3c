/*
 * Copies the file's stream buffer into a string, in binary mode so line endings stay as stored.
 */
#include "support/FileContents.h"

#include <fstream>
#include <sstream>

namespace support {

std::string readFileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace support
