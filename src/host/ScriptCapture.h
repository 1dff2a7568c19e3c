#pragma once

#include "host/GameSession.h"
#include "host/ScriptRunner.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace host {

// A scripted session whose outputs are kept instead of written to files, as a browser page
// plays one: each dump, settings and events line keeps its JSON text under the name it gives
// ("-" included), and each screenshot line its picture as a data: URL of the PNG. Only the
// frames seen are drawn: before each screenshot, and the last of each piece played (resume).
class ScriptCapture final : public GameSession {
public:
    // scratchFolder holds each screenshot's PNG for the moment it takes to read it back.
    ScriptCapture(engine::Director& director, platform::Services& services, AppLifecycle& app,
                  std::filesystem::path scratchFolder);

    // Plays the script and gives {"exit": 0 or 1, "error": "line N: reason" or "",
    // "files": {NAME: TEXT}}, the files being those kept by this play. A name given twice keeps
    // the later output, but the texts written to "-" add up, as on standard output.
    std::string play(std::string_view script);
    // The same a little at a time (see ScriptRunner::resume): start, resume until it gives
    // true, then result().
    void start(std::string_view script);
    bool resume(const std::function<bool()>& mayGoOn);
    std::string result() const;

    bool saveScreenshot(const std::string& name, std::string& error) override;

    static std::string base64(std::string_view bytes);

private:
    void keep(const std::string& name, const std::string& text);

    std::filesystem::path scratchFolder_;
    std::map<std::string, std::string> files_;
    std::istringstream lines_;
    std::ostringstream errors_;
    ScriptRunner runner_;
};

}  // namespace host
