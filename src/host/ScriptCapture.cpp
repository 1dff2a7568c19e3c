#include "host/ScriptCapture.h"

#include "host/ScriptRunner.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace host {
namespace {

constexpr std::string_view kStandardOutput = "-";

// "script line 3: unknown command" -> "line 3: unknown command"
std::string failedLine(std::string report) {
    constexpr std::string_view kPrefix = "script ";
    if (report.starts_with(kPrefix)) report.erase(0, kPrefix.size());
    while (!report.empty() && report.back() == '\n') report.pop_back();
    return report;
}

}  // namespace

ScriptCapture::ScriptCapture(engine::Director& director, platform::Services& services,
                             AppLifecycle& app, std::filesystem::path scratchFolder)
    : GameSession(director, services, app, {}, Drawing::WhenSeen),
      scratchFolder_(std::move(scratchFolder)) {}

std::string ScriptCapture::play(std::string_view script) {
    files_.clear();
    std::istringstream lines{std::string(script)};
    std::ostringstream errors;
    ScriptRunner runner(*this, errors,
                        [this](const std::string& name, const std::string& text, std::string&) {
                            keep(name, text);
                            return true;
                        });
    const int exitCode = runner.run(lines);
    drawFrameOwed();

    const std::string error = exitCode == 0 ? std::string() : failedLine(errors.str());
    return platform::jsonText([&](platform::JsonWriter& writer) {
        writer.StartObject();
        writer.Key("exit");
        writer.Int(exitCode);
        writer.Key("error");
        writer.String(error);
        writer.Key("files");
        writer.StartObject();
        for (const auto& [name, text] : files_) {
            writer.String(name);
            writer.String(text);
        }
        writer.EndObject();
        writer.EndObject();
    });
}

void ScriptCapture::keep(const std::string& name, const std::string& text) {
    if (name == kStandardOutput) {
        files_[name] += text;
    } else {
        files_[name] = text;
    }
}

bool ScriptCapture::saveScreenshot(const std::string& name, std::string& error) {
    const std::filesystem::path png = scratchFolder_ / "screenshot.png";
    if (!GameSession::saveScreenshot(png.string(), error)) return false;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    if (bytes.empty()) {
        error = "cannot read the screenshot back";
        return false;
    }
    files_[name] = "data:image/png;base64," + base64(bytes);
    return true;
}

std::string ScriptCapture::base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            const auto byte = j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t j = 0; j < 4; ++j) {
            text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
        }
    }
    return text;
}

}  // namespace host
