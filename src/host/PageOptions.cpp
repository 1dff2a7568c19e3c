#include "host/PageOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace host {
namespace {

constexpr std::array<std::string_view, 4> kPageOptions = {"lang", "seed", "clock", "frame"};
// A frame is drawn into a texture of its size, and WebGL promises textures of 4096 pixels.
constexpr int kLargestFrameSide = 4096;

// The one option read into `options`; empty, or the reason it was left out.
std::string apply(const PageOption& option, Options& options) {
    if (std::find(kPageOptions.begin(), kPageOptions.end(), option.name) == kPageOptions.end()) {
        return "the page takes only lang, seed, clock and frame";
    }
    // Through the command line's own reader, so that the page takes exactly what it does.
    const std::string flag = "--" + option.name;
    const char* const argv[] = {"purrloft2", flag.c_str(), option.value.c_str()};
    const CommandLineResult parsed = parseCommandLine(3, argv);
    if (!parsed.error.empty()) return parsed.error;
    const Options& read = parsed.options;
    if (option.name == "lang") {
        options.language = read.language;
    } else if (option.name == "seed") {
        options.seed = read.seed;
    } else if (option.name == "clock") {
        options.clockEpoch = read.clockEpoch;
    } else if (read.frameWidth > kLargestFrameSide || read.frameHeight > kLargestFrameSide) {
        return "a frame side larger than " + std::to_string(kLargestFrameSide) + " pixels";
    } else {
        options.frameWidth = read.frameWidth;
        options.frameHeight = read.frameHeight;
    }
    return {};
}

}  // namespace

PageOptionsResult parsePageOptions(const std::vector<PageOption>& given) {
    PageOptionsResult result;
    for (const PageOption& option : given) {
        const std::string reason = apply(option, result.options);
        if (!reason.empty()) {
            result.ignored.push_back("option " + option.name + "=" + option.value +
                                     " ignored: " + reason);
        }
    }
    return result;
}

}  // namespace host
