#pragma once

#include "support/TemporaryFolder.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace support {

// A temporary asset tree holding copies of chosen files and folders of the built tree, for
// tests that need a picture to be missing or one of their own.
class PartialAssetTree {
public:
    // Each path is a file or folder of the built tree, relative to its root.
    explicit PartialAssetTree(std::initializer_list<std::string_view> copied);

    const std::filesystem::path& root() const { return folder_.path(); }
    void write(std::string_view relativePath, std::string_view contents) const {
        folder_.write(relativePath, contents);
    }
    void remove(std::string_view relativePath) const;

private:
    TemporaryFolder folder_;
};

}  // namespace support
