#include "host/CommandLine.h"

#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

namespace host {

namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The frame is drawn, read back and saved in buffers of its size: beyond an 8K screen they no
// longer fit in memory, and the renderer itself gives up well before 65536 a side.
constexpr long long kLongestFrameSide = 8192;
constexpr long long kMostFramePixels = 8192LL * 4096;

// "540x960" -> (540, 960); both sides positive, within the bounds above. False, with the reason
// in error when it is a bound, when the value is not understood.
bool parseFrame(std::string_view text, Options& options, std::string& error) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = parseNumber<long long>(text.substr(0, x));
    const auto h = parseNumber<long long>(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return false;
    if (*w > kLongestFrameSide || *h > kLongestFrameSide || *w * *h > kMostFramePixels) {
        error = "--frame " + std::string(text) + " is too large: at most " +
                std::to_string(kLongestFrameSide) + " pixels a side and " +
                std::to_string(kMostFramePixels) + " pixels in all";
        return false;
    }
    options.frameWidth = static_cast<int>(*w);
    options.frameHeight = static_cast<int>(*h);
    return true;
}

// Applies one option that takes a value; false when the value is not understood (with the
// reason in error when there is more to say than that the value is bad).
bool applyValue(std::string_view option, std::string_view value, Options& options,
                std::string& error) {
    if (option == "--script") {
        options.scriptPath = std::string(value);
    } else if (option == "--data-dir") {
        options.dataDir = std::filesystem::path(value);
    } else if (option == "--assets") {
        options.assetsDir = std::filesystem::path(value);
    } else if (option == "--frame") {
        return parseFrame(value, options, error);
    } else if (option == "--lang") {
        options.language = std::string(value);
    } else if (option == "--seed") {
        options.seed = parseNumber<std::uint64_t>(value);
        return options.seed.has_value();
    } else if (option == "--clock") {
        options.clockEpoch = parseNumber<std::int64_t>(value);
        return options.clockEpoch.has_value();
    } else if (option == "--settings-journal") {
        options.settingsJournal = std::filesystem::path(value);
    } else if (option == "--export") {
        options.exportFile = std::filesystem::path(value);
    } else if (option == "--import") {
        options.importFile = std::filesystem::path(value);
    } else {
        return false;
    }
    return true;
}

bool takesValue(std::string_view option) {
    return option == "--script" || option == "--data-dir" || option == "--assets" ||
           option == "--frame" || option == "--lang" || option == "--seed" || option == "--clock" ||
           option == "--settings-journal" || option == "--export" || option == "--import";
}

// --export and --import only carry the progress: an option of play with them would be
// silently left unused.
std::string mixedWithTransfer(const Options& options, const std::vector<std::string_view>& given) {
    if (options.exportFile && options.importFile) {
        return "--export and --import cannot be given together";
    }
    if (!options.exportFile && !options.importFile) return {};
    const char* transfer = options.exportFile ? "--export" : "--import";
    for (const std::string_view option : given) {
        if (option != "--export" && option != "--import" && option != "--data-dir" &&
            option != "--help" && option != "-h" && option != "--version") {
            return std::string(transfer) + " plays nothing and takes only --data-dir, not " +
                   std::string(option);
        }
    }
    return {};
}

}  // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    std::vector<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        given.push_back(option);
        if (option == "--headless") {
            result.options.headless = true;
        } else if (option == "--help" || option == "-h") {
            result.options.showHelp = true;
        } else if (option == "--version") {
            result.options.showVersion = true;
        } else if (option == "--mute") {
            result.options.muted = true;
        } else if (takesValue(option)) {
            if (i + 1 >= argc) {
                result.error = std::string(option) + " needs a value";
                return result;
            }
            const std::string_view value = argv[++i];
            if (!applyValue(option, value, result.options, result.error)) {
                if (result.error.empty()) {
                    result.error =
                        "bad value for " + std::string(option) + ": " + std::string(value);
                }
                return result;
            }
        } else {
            result.error = "unknown option: " + std::string(option);
            return result;
        }
    }
    result.error = mixedWithTransfer(result.options, given);
    return result;
}

std::string usageText() {
    return "usage: purrloft2 [options]\n"
           "Plays the game in a window (the mouse is the finger), or plays a script.\n"
           "  --headless        no window and no audio device; frames are drawn offscreen\n"
           "  --script FILE     run the commands in FILE (- for standard input), then exit\n"
           "                    with 0, or 1 at the first line that fails\n"
           "  --data-dir DIR    where settings.db, analytics.jsonl and crash reports live\n"
           "                    (default: the user's data directory, Purrloft2)\n"
           "  --assets DIR      the asset tree (default: the tree built beside the executable)\n"
           "  --frame WxH       the frame size in pixels (default 540x960; at most 8192 a\n"
           "                    side and 8192x4096 pixels in all)\n"
           "  --lang CODE       the device language (zh, zh-TW, en, ja, ...; default: the\n"
           "                    system's)\n"
           "  --seed N          seed of the shared random source (default: from the clock)\n"
           "  --clock EPOCH     simulated wall clock starting at EPOCH seconds since 1970\n"
           "  --settings-journal FILE\n"
           "                    append a line to FILE around each write of saved progress\n"
           "                    (for tests that kill the game; off by default)\n"
           "  --mute            no sound this time (M in the window turns it on and off)\n"
           "  --export FILE     write the saved progress to FILE, to carry it to another\n"
           "                    computer (also while the game runs), then exit\n"
           "  --import FILE     check FILE and make it the saved progress, keeping the\n"
           "                    progress it replaces beside it, then exit (both take no\n"
           "                    other option than --data-dir)\n"
           "  --help, --version\n"
           "Keys in the window:\n"
           "  Escape, Back      close the screen shown, as its close button does\n"
           "  M                 all sound off, or on again (kept for the next launch)\n"
           "  F11, Alt+Enter    fullscreen and back\n";
}

std::uint64_t Options::seedOrClock() const {
    return seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace host
