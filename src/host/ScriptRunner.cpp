#include "host/ScriptRunner.h"

#include "host/OutputFile.h"
#include "host/ScriptHost.h"

#include <cmath>
#include <functional>
#include <iostream>

namespace host {

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& errors, TextOutput output,
                           StopCheck stopCheck)
    : host_(host), errors_(errors), output_(std::move(output)), stopCheck_(std::move(stopCheck)) {}

std::optional<ScriptRunner::Stop> ScriptRunner::stopAsked() const {
    return stopCheck_ ? stopCheck_() : std::nullopt;
}

int ScriptRunner::run(std::istream& script) {
    int lineNumber = 0;
    for (std::string line; !stopAsked() && std::getline(script, line);) {
        ++lineNumber;
        const ParsedLine parsed = parseScriptLine(line);
        std::string error = parsed.error;
        if (error.empty() && !parsed.command.empty()) execute(parsed.command.front(), error);
        if (error.empty() && host_.wasClosed()) error = "the window was closed";
        if (!error.empty()) {
            errors_ << "script line " << lineNumber << ": " << error << "\n";
            return 1;
        }
    }
    // A stop also ends a read that was waiting for the next line: the script did not end.
    if (const std::optional<Stop> stop = stopAsked()) {
        errors_ << "script stopped by " << stop->cause << " after line " << lineNumber << "\n";
        return stop->exitStatus;
    }
    if (script.bad()) {
        errors_ << "script line " << lineNumber + 1 << ": cannot be read\n";
        return 1;
    }
    return 0;
}

void ScriptRunner::frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !host_.wasClosed() && !stopAsked(); ++i) {
        host_.runFrame(kFrameSeconds);
    }
}

bool ScriptRunner::writeOut(const std::string& file, const std::string& text, std::string& error) {
    if (output_) return output_(file, text, error);
    if (file == "-") {
        std::cout << text << std::flush;
        if (std::cout) return true;
        std::cout.clear();
        error = "cannot write to standard output";
        return false;
    }
    return writeOutputFile(file, text, error);
}

namespace {

// Dispatches each kind of command to what it does.
struct Executor {
    ScriptHost& host;
    std::string& error;
    std::function<void(std::int64_t)> frames;
    std::function<bool(const std::string&, const std::string&)> writeOut;

    bool operator()(const command::Tap& c) {
        host.touchBegan(0, {c.x, c.y});
        frames(1);
        host.touchEnded(0, {c.x, c.y});
        frames(1);
        return true;
    }
    bool operator()(const command::Down& c) { return touch(&ScriptHost::touchBegan, c); }
    bool operator()(const command::Move& c) { return touch(&ScriptHost::touchMoved, c); }
    bool operator()(const command::Up& c) { return touch(&ScriptHost::touchEnded, c); }
    bool operator()(const command::Wait& c) {
        // The parser bounds the wait, so the count fits.
        frames(std::llround(c.seconds / ScriptRunner::kFrameSeconds));
        return true;
    }
    bool operator()(const command::Clock& c) {
        if (host.moveClock(c.deltaSeconds)) return true;
        error = "clock needs a simulated clock (--clock EPOCH)";
        return false;
    }
    bool operator()(const command::Background&) {
        host.enterBackground();
        return true;
    }
    bool operator()(const command::Foreground&) {
        host.enterForeground();
        return true;
    }
    bool operator()(const command::Screenshot& c) { return host.saveScreenshot(c.file, error); }
    bool operator()(const command::Dump& c) { return writeOut(c.file, host.sceneDumpJson()); }
    bool operator()(const command::Settings& c) { return writeOut(c.file, host.settingsJson()); }
    bool operator()(const command::Events& c) { return writeOut(c.file, host.eventsJson()); }
    bool operator()(const command::SetBool& c) {
        host.setBool(c.key, c.value);
        return true;
    }
    bool operator()(const command::SetInt& c) {
        host.setInt(c.key, c.value);
        return true;
    }
    bool operator()(const command::SetString& c) {
        host.setString(c.key, c.value);
        return true;
    }
    bool operator()(const command::SetData& c) {
        host.setData(c.key, c.bytes);
        return true;
    }
    bool operator()(const command::Delete& c) {
        host.deleteKey(c.key);
        return true;
    }
    bool operator()(const command::Key& c) {
        host.pressKey(c.key);
        frames(1);
        return true;
    }

    template <typename Touch>
    bool touch(void (ScriptHost::*what)(int, engine::Vec2), const Touch& c) {
        (host.*what)(c.touch, {c.x, c.y});
        frames(1);
        return true;
    }
};

}  // namespace

bool ScriptRunner::execute(const ScriptCommand& command, std::string& error) {
    Executor executor{host_, error, [this](std::int64_t count) { frames(count); },
                      [this, &error](const std::string& file, const std::string& text) {
                          return writeOut(file, text, error);
                      }};
    return std::visit(executor, command);
}

}  // namespace host
