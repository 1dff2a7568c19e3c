#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads files of the asset tree. Paths are relative to the tree's root; a path that leaves the
// tree (absolute, or through "..", or a link pointing out) is refused.
class FileUtils {
public:
    explicit FileUtils(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The whole file, or nothing (with one log line naming the path) when it is missing,
    // unreadable or outside the tree.
    std::optional<std::string> readFile(std::string_view relativePath) const;
    // The full path of a file inside the tree, or nothing (no log line) when it is not there.
    std::optional<std::filesystem::path> resolve(std::string_view relativePath) const;
    bool isFile(std::string_view relativePath) const { return resolve(relativePath).has_value(); }

private:
    std::filesystem::path root_;
};

}  // namespace engine
