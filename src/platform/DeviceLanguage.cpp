/*
 * Works out a language code from an override, the system's locales or environment variables, in
 * that order, with a fixed fallback at the end. Text from SDL and from the environment goes
 * through parseLocale, which brings the various spellings into one form such as "zh-TW" or rejects
 * them. Nothing is cached, so code() repeats the search at each call. The environment is read
 * through a replaceable function.
 */
#include "platform/DeviceLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

constexpr std::string_view kFallbackLanguage = "en";

bool isAlpha(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because isalpha is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

#if !defined(__linux__)
std::optional<std::string> fromSdl() {
    // SDL returns the list as a single allocation, so one SDL_free releases the entries and their
    // strings together.
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(),
                                                                   &SDL_free);
    if (!locales) {
        return std::nullopt;
    }
    // The list ends with an entry whose language is null. Entries that parseLocale rejects are
    // passed over for the player's next choice.
    for (const SDL_Locale* locale = locales.get(); locale->language != nullptr; ++locale) {
        std::string text = locale->language;
        if (locale->country != nullptr) {
            text += '_';
            text += locale->country;
        }
        if (auto code = DeviceLanguage::parseLocale(text)) {
            return code;
        }
    }
    return std::nullopt;
}
#endif

}  // namespace

DeviceLanguage::DeviceLanguage()
    : environment_([](const char* name) -> const char* { return std::getenv(name); }) {}

// Delegates first so that the environment reader is set: an empty override falls through to it.
DeviceLanguage::DeviceLanguage(std::string overrideCode) : DeviceLanguage() {
    setOverride(std::move(overrideCode));
}

DeviceLanguage::DeviceLanguage(EnvironmentReader environment)
    : environment_(std::move(environment)) {}

void DeviceLanguage::setOverride(std::string code) {
    override_ = std::move(code);
}

std::string DeviceLanguage::code() const {
    // Returned as given, without parseLocale, so an override should already have the "zh-TW" form:
    // primaryLanguage() splits only at '-'.
    if (!override_.empty()) {
        return override_;
    }
    return fromSystem().value_or(std::string(kFallbackLanguage));
}

std::string DeviceLanguage::primaryLanguage() const {
    const std::string full = code();
    return full.substr(0, full.find('-'));
}

std::optional<std::string> DeviceLanguage::parseLocale(std::string_view locale) {
    // language[_-]region[.codeset][@modifier]
    const std::string_view withoutExtras = locale.substr(0, locale.find_first_of(".@"));
    // For "zh-Hant-TW" the language is "zh" and the rest "Hant-TW"; the script is cut off below,
    // which gives "zh-TW". With "zh-Hant" the rest has four letters, is no region, and the result
    // is "zh".
    const std::size_t separator = withoutExtras.find_first_of("_-");
    const std::string_view language = withoutExtras.substr(0, separator);
    if (!isAlpha(language) || language.size() < 2 || language.size() > 3) {
        return std::nullopt;  // "C", "POSIX", "" and anything else that names no language
    }
    std::string code = lower(language);
    if (separator != std::string_view::npos) {
        std::string_view region = withoutExtras.substr(separator + 1);
        // A script subtag ("zh-Hant-TW") is skipped: the region is what tells variants apart.
        if (const std::size_t next = region.find_first_of("_-"); next != std::string_view::npos) {
            region = region.substr(next + 1);
        }
        // A region that is not two letters is dropped without rejecting the locale: "es_419" gives
        // "es".
        if (isAlpha(region) && region.size() == 2) {
            code += '-' + upper(region);
        }
    }
    return code;
}

std::optional<std::string> DeviceLanguage::fromEnvironment(const EnvironmentReader& getenv) {
    if (const char* list = getenv("LANGUAGE"); list != nullptr) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (auto code = parseLocale(rest.substr(0, colon))) {
                return code;
            }
            // For "C:de_DE:en" the first entry is rejected and the second gives "de-DE". Empty
            // entries between colons are rejected in the same way.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // An empty variable counts as unset and the next one is asked.
        if (value != nullptr && *value != '\0') {
            // The first variable that is set decides, even when it says "C".
            return parseLocale(value);
        }
    }
    return std::nullopt;
}

// SDL's list on Linux reads only LANG and LANGUAGE, and ranks LANG above LC_ALL and
// LC_MESSAGES, so a player who set LC_ALL would not get the language every other program shows.
std::optional<std::string> DeviceLanguage::fromSystem() const {
#if defined(__linux__)
    return fromEnvironment(environment_);
#else
    if (auto code = fromSdl()) {
        return code;
    }
    return fromEnvironment(environment_);
#endif
}

}  // namespace platform
