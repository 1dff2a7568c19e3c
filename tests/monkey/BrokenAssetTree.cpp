#include "monkey/BrokenAssetTree.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace monkey {

namespace fs = std::filesystem;

namespace {

// The files the game reads whole and parses: a cut one must not bring it down.
bool isCuttable(const fs::path& file) {
    static const std::set<std::string> kinds{".png", ".jpg", ".plist", ".xml", ".json"};
    return kinds.contains(file.extension().string());
}

}  // namespace

BrokenAssetTree::BrokenAssetTree(const fs::path& builtTree, Damage damage, std::uint64_t seed) {
    if (damage == Damage::Truncated) copyTruncated(builtTree, seed);
}

bool BrokenAssetTree::parse(std::string_view name, Damage& damage) {
    if (name == "empty") {
        damage = Damage::Empty;
        return true;
    }
    if (name == "truncated") {
        damage = Damage::Truncated;
        return true;
    }
    return false;
}

void BrokenAssetTree::copyTruncated(const fs::path& builtTree, std::uint64_t seed) const {
    // In name order, so that a seed cuts the same files on every run.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(builtTree)) {
        if (entry.is_regular_file()) files.insert(entry.path());
    }
    std::mt19937_64 random(seed);
    for (const fs::path& file : files) {
        const fs::path target = root() / fs::relative(file, builtTree);
        fs::create_directories(target.parent_path());
        fs::copy_file(file, target);
        if (!isCuttable(file)) continue;
        // A third stays whole, so that some buttons still show and scenes can be opened; a
        // third loses its second half; a third keeps only a few bytes of its header.
        const auto size = fs::file_size(file);
        switch (random() % 3) {
            case 0:
                break;
            case 1:
                fs::resize_file(target, size / 2);
                break;
            default:
                fs::resize_file(target, std::min<std::uintmax_t>(size, 1 + random() % 12));
        }
    }
}

}  // namespace monkey
