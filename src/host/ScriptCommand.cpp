#include "host/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace host {
namespace {

// What separates words: the white space a stream splits on, so that a line left after trimming
// always has a first word.
constexpr std::string_view kSpaces = " \t\n\v\f\r";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

// The text after the first `count` words, for values that may hold spaces.
std::string restAfterWords(std::string_view text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = text.find_first_not_of(kSpaces, at);
        at = text.find_first_of(kSpaces, at);
        if (at == std::string_view::npos) return {};
    }
    if (at < text.size()) ++at;  // the one separator after the last word
    return std::string(text.substr(at));
}

template <typename Number>
bool parseInteger(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool parseDecimal(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* stop = nullptr;
    value = std::strtod(text.c_str(), &stop);
    return stop == text.c_str() + text.size() && std::isfinite(value);
}

bool parseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || stop != text.data() + i + 2) return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// Beyond these a script has gone wrong: ten days of frames take hours to run, and a touch a
// million points away from the screen means a typo.
constexpr int kLongestWaitSeconds = 10 * 24 * 3600;
constexpr int kFarthestPoint = 1'000'000;

struct Parser {
    const std::vector<std::string>& w;
    std::string_view line;
    ParsedLine result;

    bool arity(std::size_t n) {
        if (w.size() == n + 1) return true;
        result.error = w[0] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
        return false;
    }
    bool point(std::size_t at, float& x, float& y) {
        double px = 0, py = 0;
        if (!parseDecimal(w[at], px) || !parseDecimal(w[at + 1], py)) {
            result.error = "bad coordinates: " + w[at] + " " + w[at + 1];
            return false;
        }
        if (std::fabs(px) > kFarthestPoint || std::fabs(py) > kFarthestPoint) {
            result.error = "coordinates must be within " + std::to_string(kFarthestPoint) +
                           " design points of the origin: " + w[at] + " " + w[at + 1];
            return false;
        }
        x = static_cast<float>(px);
        y = static_cast<float>(py);
        return true;
    }
    bool touchId(int& id) {
        if (!parseInteger(w[1], id) || id < 0 || id > 9) {
            result.error = "touch number must be 0 to 9: " + w[1];
            return false;
        }
        return true;
    }
    template <typename Touch>
    void touch() {
        Touch t{};
        if (arity(3) && touchId(t.touch) && point(2, t.x, t.y)) result.command.push_back(t);
    }
    template <typename FileCommand>
    void file() {
        if (arity(1)) result.command.push_back(FileCommand{w[1]});
    }
    void tap() {
        command::Tap t{};
        if (arity(2) && point(1, t.x, t.y)) result.command.push_back(t);
    }
    void wait() {
        double seconds = 0;
        if (!arity(1)) return;
        if (!parseDecimal(w[1], seconds) || seconds < 0) {
            result.error = "wait needs a number of seconds: " + w[1];
            return;
        }
        if (seconds > kLongestWaitSeconds) {
            result.error = "wait is limited to " + std::to_string(kLongestWaitSeconds) +
                           " seconds (10 days): " + w[1];
            return;
        }
        result.command.push_back(command::Wait{seconds});
    }
    void clock() {
        std::int64_t delta = 0;
        if (!arity(1)) return;
        const std::string& text = w[1];
        const bool signedDelta = text.size() > 1 && (text[0] == '+' || text[0] == '-') &&
                                 text[1] != '+' && text[1] != '-';
        // A minus is read with the number, so that the most negative delta needs no negation.
        if (!signedDelta || !parseInteger(text[0] == '-' ? text : text.substr(1), delta)) {
            result.error = "clock needs +S or -S: " + text;
            return;
        }
        result.command.push_back(command::Clock{delta});
    }
    void set() {
        if (w.size() < 3) {
            result.error = "set takes KEY TYPE VALUE";
            return;
        }
        const std::string& key = w[1];
        const std::string& type = w[2];
        if (type == "string") {
            result.command.push_back(command::SetString{key, restAfterWords(line, 3)});
            return;
        }
        if (!arity(3)) return;
        const std::string& value = w[3];
        if (type == "bool" && (value == "true" || value == "false")) {
            result.command.push_back(command::SetBool{key, value == "true"});
        } else if (std::int32_t number = 0; type == "int" && parseInteger(value, number)) {
            result.command.push_back(command::SetInt{key, number});
        } else if (std::vector<std::uint8_t> bytes; type == "data" && parseHex(value, bytes)) {
            result.command.push_back(command::SetData{key, std::move(bytes)});
        } else {
            result.error = "bad " + type + " value for " + key + ": " + value;
        }
    }
    template <typename Plain>
    void plain() {
        if (arity(0)) result.command.push_back(Plain{});
    }
    void remove() {
        if (arity(1)) result.command.push_back(command::Delete{w[1]});
    }
    void key() {
        if (!arity(1)) return;
        if (w[1] == "escape" || w[1] == "back") {
            result.command.push_back(command::Key{GameKey::Back});
        } else if (w[1] == "m") {
            result.command.push_back(command::Key{GameKey::Mute});
        } else {
            result.error = "unknown key: " + w[1] + " (escape, back or m)";
        }
    }
    void run();
};

using Handler = void (Parser::*)();
struct CommandName {
    std::string_view name;
    Handler handler;
};

constexpr CommandName kCommands[] = {
    {"tap", &Parser::tap},
    {"down", &Parser::touch<command::Down>},
    {"move", &Parser::touch<command::Move>},
    {"up", &Parser::touch<command::Up>},
    {"wait", &Parser::wait},
    {"clock", &Parser::clock},
    {"background", &Parser::plain<command::Background>},
    {"foreground", &Parser::plain<command::Foreground>},
    {"screenshot", &Parser::file<command::Screenshot>},
    {"dump", &Parser::file<command::Dump>},
    {"settings", &Parser::file<command::Settings>},
    {"events", &Parser::file<command::Events>},
    {"set", &Parser::set},
    {"delete", &Parser::remove},
    {"key", &Parser::key},
};

void Parser::run() {
    for (const CommandName& entry : kCommands) {
        if (entry.name == w[0]) {
            (this->*entry.handler)();
            return;
        }
    }
    result.error = "unknown command: " + w[0];
}

// The length of the UTF-8 sequence at the start of text, or 0 when it is not one: cut short,
// too long for its character, a surrogate, or beyond U+10FFFF.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || length > text.size() || lead > 0xf4 || lead == 0xc0 || lead == 0xc1) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
    }
    const unsigned char second = byte(1);
    const bool overlong = (lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90);
    const bool outOfRange = (lead == 0xed && second >= 0xa0) || (lead == 0xf4 && second >= 0x90);
    return overlong || outOfRange ? 0 : length;
}

// A script is UTF-8 text. A NUL would cut it short wherever it passes as a C string, so it
// fails any line, a comment too; a command holds no other control character than the spaces,
// and no byte that is not UTF-8. Empty when the line holds none of them.
std::string unheldCharacter(std::string_view line, bool comment) {
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const std::string column = " at column " + std::to_string(at + 1);
        if (byte == 0) return "a NUL character" + column + ", which a script cannot hold";
        if (comment) {
            ++at;
            continue;
        }
        const bool space = kSpaces.find(static_cast<char>(byte)) != std::string_view::npos;
        if ((byte < 0x20 && !space) || byte == 0x7f) {
            return "a control character" + column + ", which a script cannot hold";
        }
        const std::size_t length = utf8Length(line.substr(at));
        if (length == 0) return "a byte that is not UTF-8 text" + column;
        at += length;
    }
    return {};
}

}  // namespace

ParsedLine parseScriptLine(const std::string& line) {
    const std::string_view text = trim(line);
    const bool comment = !text.empty() && text.front() == '#';
    if (std::string why = unheldCharacter(line, comment); !why.empty()) return {{}, why};
    if (text.empty() || comment) return {};
    const std::vector<std::string> w = words(text);
    Parser parser{w, text, {}};
    parser.run();
    return parser.result;
}

}  // namespace host
