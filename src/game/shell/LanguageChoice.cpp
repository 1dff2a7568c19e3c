#include "game/shell/LanguageChoice.h"

#include "game/shell/SettingsKeys.h"
#include "platform/Services.h"

#include <string>

namespace pl {

namespace {

constexpr const char* kChinese = "zh";
constexpr const char* kEnglish = "en";

}  // namespace

LanguageChoice currentLanguageChoice() {
    const std::string kept = platform::services().settings().getString(keys::kLanguageChoice);
    if (kept == kChinese) return LanguageChoice::Chinese;
    if (kept == kEnglish) return LanguageChoice::English;
    return LanguageChoice::Device;
}

void chooseLanguage(LanguageChoice choice) {
    auto& settings = platform::services().settings();
    switch (choice) {
        case LanguageChoice::Device:
            settings.remove(keys::kLanguageChoice);
            return;
        case LanguageChoice::Chinese:
            settings.setString(keys::kLanguageChoice, kChinese);
            return;
        case LanguageChoice::English:
            settings.setString(keys::kLanguageChoice, kEnglish);
            return;
    }
}

LanguageChoice nextLanguageChoice(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Device:
            return LanguageChoice::Chinese;
        case LanguageChoice::Chinese:
            return LanguageChoice::English;
        case LanguageChoice::English:
            return LanguageChoice::Device;
    }
    return LanguageChoice::Device;
}

}  // namespace pl
