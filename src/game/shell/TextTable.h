#pragma once

#include <string>
#include <string_view>

namespace pl {

class InfoDict;

// The game shows Chinese when the device language is Chinese in any region ("zh", "zh-TW",
// "zh_CN"...), English for every other language.
bool isChineseLanguageCode(std::string_view languageCode);
// Whether the game speaks Chinese now: the language the player chose in the settings, else
// the device's language as the platform reports it now.
bool isChineseLanguage();

// "string_ch.xml" or "string_en.xml", by the language the game speaks.
const char* textTableFileName();
// The text under `key` in the table of the language the game speaks, read from the asset tree
// at each call. A missing key or table reads as the empty text; there is no fallback to the
// other language.
std::string textForKey(std::string_view key);

// The field-pair rule of the catalogues: the English field ("petNameEn") unless the game speaks
// Chinese, then the plain field ("petName").
std::string localizedField(const InfoDict& record, std::string_view chineseField);

// The format with its first "%s" replaced by value, taken as plain text (never as a printf
// format); a format without "%s" is returned as it is.
std::string fillPlaceholder(std::string_view format, std::string_view value);

}  // namespace pl
