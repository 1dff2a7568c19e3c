// Scripted play: every line of a script, every command line and every browser page's options
// are either understood or refused with a reason, never a crash. The input is read three ways:
// as script lines, as the arguments of a command line (one per line), and as a page's query
// options (a name line, then its value line).
#include "host/CommandLine.h"
#include "host/PageOptions.h"
#include "host/ScriptCommand.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

void parseAsScript(const std::string& text) {
    std::istringstream script(text);
    for (std::string line; std::getline(script, line);) {  // as the script runner reads them
        const host::ParsedLine parsed = host::parseScriptLine(line);
        // At most one command, and never a command together with a reason for refusing it.
        if (parsed.command.size() > 1 || (!parsed.command.empty() && !parsed.error.empty())) {
            __builtin_trap();
        }
    }
}

void parseAsCommandLine(const std::string& text) {
    std::vector<std::string> arguments{"purrloft2"};
    std::istringstream lines(text);
    for (std::string argument; std::getline(lines, argument);) arguments.push_back(argument);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const host::CommandLineResult result =
        host::parseCommandLine(static_cast<int>(arguments.size()), argv.data());
    const long long width = result.options.frameWidth;
    const long long height = result.options.frameHeight;
    if (result.error.empty() && (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
                                 width * height > 8192LL * 4096)) {
        __builtin_trap();  // an accepted frame size is always one that can be drawn
    }
}

void parseAsPageOptions(const std::string& text) {
    std::vector<host::PageOption> options;
    std::istringstream lines(text);
    for (std::string name, value; std::getline(lines, name);) {
        std::getline(lines, value);
        options.push_back({name, value});
    }
    const host::PageOptionsResult result = host::parsePageOptions(options);
    const int width = result.options.frameWidth;
    const int height = result.options.frameHeight;
    if (result.ignored.size() > options.size() || width <= 0 || height <= 0 || width > 4096 ||
        height > 4096) {
        __builtin_trap();  // each option is read or left out once; a frame WebGL can hold
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    parseAsScript(text);
    parseAsCommandLine(text);
    parseAsPageOptions(text);
    return 0;
}
