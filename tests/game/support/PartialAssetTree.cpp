/*
 * Builds a reduced asset tree by copying the named entries out of the built one.
 */
#include "game/support/PartialAssetTree.h"

#include "support/HeadlessEngine.h"

#include <string>

namespace support {

namespace fs = std::filesystem;

PartialAssetTree::PartialAssetTree(std::initializer_list<std::string_view> copied) {
    const fs::path built = HeadlessEngine::defaultAssetRoot();
    for (std::string_view relative : copied) {
        const fs::path target = root() / std::string(relative);
        // Copying does not create missing parents, so a nested entry needs them made first.
        fs::create_directories(target.parent_path());
        fs::copy(built / std::string(relative), target, fs::copy_options::recursive);
    }
}

void PartialAssetTree::remove(std::string_view relativePath) const {
    // A path that does not exist is no error here.
    fs::remove(root() / std::string(relativePath));
}

}  // namespace support
