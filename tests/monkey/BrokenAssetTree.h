#pragma once

#include "support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace monkey {

// A damaged copy of the built asset tree in a temporary folder, for sessions that check the
// game plays on without its files.
class BrokenAssetTree {
public:
    enum class Damage {
        Empty,      // no file at all
        Truncated,  // pictures, sheets, text tables and stories cut short, some to a few bytes
    };

    // Which files are cut, and how far, follows the seed.
    BrokenAssetTree(const std::filesystem::path& builtTree, Damage damage, std::uint64_t seed);

    const std::filesystem::path& root() const { return folder_.path(); }

    static bool parse(std::string_view name, Damage& damage);

private:
    void copyTruncated(const std::filesystem::path& builtTree, std::uint64_t seed) const;

    support::TemporaryFolder folder_;
};

}  // namespace monkey
