/*
 * Checks how DeviceLanguage turns locale names into language codes and which source it takes them
 * from. parseLocale is tested alone on single names, then code() is tested with a made-up
 * environment, with the real process environment, and with an override, which goes before both.
 */
#include "platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace platform {
namespace {

TEST(DeviceLanguage, ParsesLocaleNames) {
    // The encoding after a dot and the modifier after @ are cut off, and letter case is
    // normalised. A script such as Hant is skipped, so zh-Hant-TW gives zh-TW, and a numeric
    // region is dropped, so es_419 gives es. C, POSIX, an empty name and a language without
    // letters give no value.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW", "zh-TW"},
        {"zh-Hant-TW", "zh-TW"},
        {"zh-Hans", "zh"},
        {"zh", "zh"},
        {"ZH_cn", "zh-CN"},
        {"en_US.UTF-8", "en-US"},
        {"de_DE@euro", "de-DE"},
        {"ja_JP.eucJP", "ja-JP"},
        {"fil_PH", "fil-PH"},
        {"es_419", "es"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"12_34", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(DeviceLanguage::parseLocale(locale), expected);
    }
}

using Environment = std::map<std::string, std::string>;

// The reader keeps a reference to the map and hands out pointers into its strings, so the map must
// outlive both the reader and what it returned.
DeviceLanguage::EnvironmentReader readerOf(const Environment& variables) {
    return [&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// What the game shows, as the C library ranks the variables: LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG. A player who sets LC_ALL over a LANG of another language gets LC_ALL's.
TEST(DeviceLanguage, TheSystemLanguageFollowsTheLibraryOrderOfTheEnvironment) {
    // LANGUAGE is a list, and in C:zh_CN:en the entry C names no language, so zh_CN is used. An
    // empty LANGUAGE is passed over. LC_ALL set to C still outranks LANG, though, and the result
    // is en rather than zh-CN.
    const std::vector<std::pair<Environment, std::string>> cases = {
        {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.UTF-8"}}, "zh-CN"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh-TW"},
        {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja-JP"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANGUAGE", "C:zh_CN:en"}}, "zh-CN"},
        {{{"LANGUAGE", ""}, {"LANG", "fr_FR"}}, "fr-FR"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN"}}, "en"},
        {{}, "en"},
    };
    for (const auto& [environment, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(DeviceLanguage(readerOf(environment)).code(), expected);
    }
}

// The game's own services read the process's environment.
TEST(DeviceLanguage, TheProcessEnvironmentIsRead) {
    const Environment names = {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
    Environment saved;
    for (const auto& [name, unused] : names) {
        // Only variables that were set are saved, so the restore at the end leaves the others
        // unset instead of empty.
        if (const char* value = std::getenv(name.c_str())) saved[name] = value;
        unsetenv(name.c_str());
    }
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage().code(), "zh-CN");
    for (const auto& [name, unused] : names) unsetenv(name.c_str());
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

TEST(DeviceLanguage, OverrideWinsOverTheSystem) {
    DeviceLanguage language("zh-TW");
    EXPECT_EQ(language.code(), "zh-TW");
    EXPECT_EQ(language.primaryLanguage(), "zh");
    language.setOverride("en");
    EXPECT_EQ(language.code(), "en");
    language.setOverride("");
    // With the override cleared the answer depends on the machine running the test, so only its
    // presence can be checked.
    EXPECT_FALSE(language.code().empty());
}

}  // namespace
}  // namespace platform
