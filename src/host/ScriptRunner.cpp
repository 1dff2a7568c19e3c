#include "host/ScriptRunner.h"

#include "host/OutputFile.h"
#include "host/ScriptHost.h"

#include <cmath>
#include <iostream>

namespace host {

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& errors, TextOutput output,
                           StopCheck stopCheck)
    : host_(host), errors_(errors), output_(std::move(output)), stopCheck_(std::move(stopCheck)) {}

std::optional<ScriptRunner::Stop> ScriptRunner::stopAsked() const {
    return stopCheck_ ? stopCheck_() : std::nullopt;
}

int ScriptRunner::run(std::istream& script) {
    start(script);
    resume([] { return true; });
    return status();
}

void ScriptRunner::start(std::istream& script) {
    script_ = &script;
    lineNumber_ = 0;
    lineOpen_ = false;
    steps_.clear();
    status_.reset();
}

bool ScriptRunner::resume(const std::function<bool()>& mayGoOn) {
    while (!status_) {
        if (steps_.empty()) {
            if (lineOpen_) {
                endLine();
            } else if (!mayGoOn()) {
                return false;
            } else {
                readLine();
            }
            continue;
        }
        Step& step = steps_.front();
        // A closed window or a stop leaves the frames that were still to run.
        if (step.frames > 0 && !host_.wasClosed() && !stopAsked()) {
            if (!mayGoOn()) return false;
            host_.runFrame(kFrameSeconds);
            --step.frames;
            continue;
        }
        const Step done = std::move(step);
        steps_.pop_front();
        std::string error;
        if (done.call && !done.call(error)) fail(error);
    }
    return true;
}

// A stop also ends a read that was waiting for the next line: the script did not end.
void ScriptRunner::readLine() {
    std::string line;
    const bool read = !stopAsked() && std::getline(*script_, line);
    if (const std::optional<Stop> stop = stopAsked()) {
        stopped(*stop);
    } else if (!read && script_->bad()) {
        errors_ << "script line " << lineNumber_ + 1 << ": cannot be read\n";
        status_ = 1;
    } else if (!read) {
        status_ = 0;
    } else {
        ++lineNumber_;
        const ParsedLine parsed = parseScriptLine(line);
        lineOpen_ = true;
        if (!parsed.error.empty()) {
            fail(parsed.error);
        } else if (!parsed.command.empty()) {
            steps_ = stepsOf(parsed.command.front());
        }
    }
}

void ScriptRunner::endLine() {
    lineOpen_ = false;
    if (host_.wasClosed()) fail("the window was closed");
}

void ScriptRunner::fail(const std::string& error) {
    errors_ << "script line " << lineNumber_ << ": " << error << "\n";
    status_ = 1;
    steps_.clear();
}

void ScriptRunner::stopped(const Stop& stop) {
    errors_ << "script stopped by " << stop.cause << " after line " << lineNumber_ << "\n";
    status_ = stop.exitStatus;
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

// What each kind of command does, as calls on the host with frames between them.
struct StepMaker {
    ScriptHost& host;
    std::function<bool(const std::string& file, std::string (ScriptHost::*text)(),
                       std::string& error)>
        writeOut;

    using Step = ScriptRunner::Step;
    using Pieces = std::deque<Step>;

    // A call that cannot fail.
    template <typename Call>
    static Step act(Call call) {
        return {[call](std::string&) {
                    call();
                    return true;
                },
                0};
    }
    static Step oneFrame() { return {{}, 1}; }

    Pieces operator()(const command::Tap& c) {
        Pieces steps = touch(&ScriptHost::touchBegan, command::Down{0, c.x, c.y});
        for (Step& step : touch(&ScriptHost::touchEnded, command::Up{0, c.x, c.y})) {
            steps.push_back(std::move(step));
        }
        return steps;
    }
    Pieces operator()(const command::Down& c) { return touch(&ScriptHost::touchBegan, c); }
    Pieces operator()(const command::Move& c) { return touch(&ScriptHost::touchMoved, c); }
    Pieces operator()(const command::Up& c) { return touch(&ScriptHost::touchEnded, c); }
    Pieces operator()(const command::Wait& c) {
        // The parser bounds the wait, so the count fits.
        return {{{}, std::llround(c.seconds / ScriptRunner::kFrameSeconds)}};
    }
    Pieces operator()(const command::Clock& c) {
        return {{[&h = host, c](std::string& error) {
                     if (h.moveClock(c.deltaSeconds)) return true;
                     error = "clock needs a simulated clock (--clock EPOCH)";
                     return false;
                 },
                 0}};
    }
    Pieces operator()(const command::Background&) {
        return {act([&h = host] { h.enterBackground(); })};
    }
    Pieces operator()(const command::Foreground&) {
        return {act([&h = host] { h.enterForeground(); })};
    }
    Pieces operator()(const command::Screenshot& c) {
        return {
            {[&h = host, c](std::string& error) { return h.saveScreenshot(c.file, error); }, 0}};
    }
    Pieces operator()(const command::Dump& c) { return text(c.file, &ScriptHost::sceneDumpJson); }
    Pieces operator()(const command::Settings& c) {
        return text(c.file, &ScriptHost::settingsJson);
    }
    Pieces operator()(const command::Events& c) { return text(c.file, &ScriptHost::eventsJson); }
    Pieces operator()(const command::SetBool& c) {
        return {act([&h = host, c] { h.setBool(c.key, c.value); })};
    }
    Pieces operator()(const command::SetInt& c) {
        return {act([&h = host, c] { h.setInt(c.key, c.value); })};
    }
    Pieces operator()(const command::SetString& c) {
        return {act([&h = host, c] { h.setString(c.key, c.value); })};
    }
    Pieces operator()(const command::SetData& c) {
        return {act([&h = host, c] { h.setData(c.key, c.bytes); })};
    }
    Pieces operator()(const command::Delete& c) {
        return {act([&h = host, c] { h.deleteKey(c.key); })};
    }
    Pieces operator()(const command::Key& c) {
        return {act([&h = host, c] { h.pressKey(c.key); }), oneFrame()};
    }

    template <typename Touch>
    Pieces touch(void (ScriptHost::*what)(int, engine::Vec2), const Touch& c) {
        return {act([&h = host, what, c] { (h.*what)(c.touch, {c.x, c.y}); }), oneFrame()};
    }
    // The text is made when the line runs, from what the game shows then.
    Pieces text(const std::string& file, std::string (ScriptHost::*make)()) {
        auto write = writeOut;
        return {{[write, file, make](std::string& error) { return write(file, make, error); }, 0}};
    }
};

}  // namespace

std::deque<ScriptRunner::Step> ScriptRunner::stepsOf(const ScriptCommand& command) {
    StepMaker maker{host_,
                    [this](const std::string& file, std::string (ScriptHost::*make)(),
                           std::string& error) { return writeOut(file, (host_.*make)(), error); }};
    return std::visit(maker, command);
}

}  // namespace host
