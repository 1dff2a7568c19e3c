#include "engine/resource/FileUtils.h"

#include "engine/base/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// True when `path` is `root` itself or lies below it, component by component (so that
// "/tree-other" is not taken for a child of "/tree").
bool isInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing "" of a root written with a final slash
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The canonical location of a relative path inside the tree, or nothing when it is absolute or
// ends up outside once "..", "." and links are followed.
std::optional<fs::path> locateInTree(const fs::path& root, std::string_view relativePath) {
    const fs::path relative{std::string(relativePath)};
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory()) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path canonicalRoot = fs::weakly_canonical(root, error);
    if (error) return std::nullopt;
    const fs::path candidate = fs::weakly_canonical(root / relative, error);
    if (error || !isInside(candidate, canonicalRoot)) return std::nullopt;
    return candidate;
}

}  // namespace

FileUtils::FileUtils(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> FileUtils::resolve(std::string_view relativePath) const {
    auto located = locateInTree(root_, relativePath);
    std::error_code error;
    if (!located || !fs::is_regular_file(*located, error)) return std::nullopt;
    return located;
}

std::optional<std::string> FileUtils::readFile(std::string_view relativePath) const {
    if (!locateInTree(root_, relativePath)) {
        log("FileUtils: refusing \"" + std::string(relativePath) + "\": outside the asset tree");
        return std::nullopt;
    }
    const auto path = resolve(relativePath);
    if (!path) {
        log("FileUtils: missing file \"" + std::string(relativePath) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string contents;
    if (in) contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log("FileUtils: cannot read \"" + std::string(relativePath) + "\"");
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
