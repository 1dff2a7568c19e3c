#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace host {

// The keys of the game that a script can press (the desktop's, and a browser's keyboard).
enum class GameKey {
    Back,  // Escape, or a keyboard's Back key: the shown screen's close button
    Mute,  // M: all sound off, or on again
};

// One line of a scripted-play session, parsed. Coordinates are world design points.
namespace command {
struct Tap {
    float x, y;
};
struct Down {
    int touch;
    float x, y;
};
struct Move {
    int touch;
    float x, y;
};
struct Up {
    int touch;
    float x, y;
};
struct Wait {
    double seconds;
};
struct Clock {
    std::int64_t deltaSeconds;
};
struct Background {};
struct Foreground {};
struct Screenshot {
    std::string file;
};
struct Dump {
    std::string file;
};
struct Settings {
    std::string file;
};
struct Events {
    std::string file;
};
struct SetBool {
    std::string key;
    bool value;
};
struct SetInt {
    std::string key;
    std::int32_t value;
};
struct SetString {
    std::string key;
    std::string value;
};
struct SetData {
    std::string key;
    std::vector<std::uint8_t> bytes;
};
struct Delete {
    std::string key;
};
struct Key {
    GameKey key;
};
}  // namespace command

using ScriptCommand =
    std::variant<command::Tap, command::Down, command::Move, command::Up, command::Wait,
                 command::Clock, command::Background, command::Foreground, command::Screenshot,
                 command::Dump, command::Settings, command::Events, command::SetBool,
                 command::SetInt, command::SetString, command::SetData, command::Delete,
                 command::Key>;

// A parsed line: a command, nothing (blank or comment), or the reason it is not understood.
struct ParsedLine {
    std::vector<ScriptCommand> command;  // zero or one
    std::string error;
};

ParsedLine parseScriptLine(const std::string& line);

}  // namespace host
