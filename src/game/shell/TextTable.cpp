#include "game/shell/TextTable.h"

#include "engine/resource/PropertyList.h"
#include "engine/scene/Director.h"
#include "game/catalogue/InfoDict.h"
#include "game/shell/LanguageChoice.h"
#include "platform/Services.h"

#include <cctype>

namespace pl {

bool isChineseLanguageCode(std::string_view languageCode) {
    // The language is the part before any region, script or encoding: "zh", "zh-TW",
    // "zh_CN.UTF-8" and "zh-Hans-CN" all start with it.
    if (languageCode.size() < 2) return false;
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    if (lower(languageCode[0]) != 'z' || lower(languageCode[1]) != 'h') return false;
    if (languageCode.size() == 2) return true;
    const char next = languageCode[2];
    return next == '-' || next == '_' || next == '.' || next == '@';
}

bool isChineseLanguage() {
    switch (currentLanguageChoice()) {
        case LanguageChoice::Chinese:
            return true;
        case LanguageChoice::English:
            return false;
        case LanguageChoice::Device:
            break;
    }
    return isChineseLanguageCode(platform::services().language().code());
}

const char* textTableFileName() {
    return isChineseLanguage() ? "string_ch.xml" : "string_en.xml";
}

std::string textForKey(std::string_view key) {
    // Loaded at each lookup, so a change of the device language shows in the next label.
    const auto table =
        engine::loadPropertyList(engine::Director::get().fileUtils(), textTableFileName());
    if (!table) return {};
    const engine::Value& value = engine::valueFor(*table, key);
    return value.type() == engine::Value::Type::String ? value.asString() : std::string();
}

std::string localizedField(const InfoDict& record, std::string_view chineseField) {
    if (isChineseLanguage()) return record.stringValue(chineseField);
    std::string englishField(chineseField);
    englishField += "En";
    return record.stringValue(englishField);
}

std::string fillPlaceholder(std::string_view format, std::string_view value) {
    const auto at = format.find("%s");
    if (at == std::string_view::npos) return std::string(format);
    std::string filled;
    filled.reserve(format.size() + value.size());
    filled.append(format.substr(0, at));
    filled.append(value);
    filled.append(format.substr(at + 2));
    return filled;
}

}  // namespace pl
