#include "host/ScriptCapture.h"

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
      scratchFolder_(std::move(scratchFolder)),
      runner_(*this, errors_,
              [this](const std::string& name, const std::string& text, std::string&) {
                  keep(name, text);
                  return true;
              }) {}

std::string ScriptCapture::play(std::string_view script) {
    start(script);
    resume([] { return true; });
    return result();
}

void ScriptCapture::start(std::string_view script) {
    files_.clear();
    errors_.str({});
    lines_.clear();
    lines_.str(std::string(script));
    runner_.start(lines_);
}

// The frame a slice ended on is drawn, as the page shows it until the next slice.
bool ScriptCapture::resume(const std::function<bool()>& mayGoOn) {
    const bool ended = runner_.resume(mayGoOn);
    drawFrameOwed();
    return ended;
}

std::string ScriptCapture::result() const {
    const int exitCode = runner_.status();
    const std::string error = exitCode == 0 ? std::string() : failedLine(errors_.str());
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
