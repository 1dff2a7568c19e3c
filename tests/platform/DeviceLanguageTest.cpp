#include "platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

TEST(DeviceLanguage, ParsesLocaleNames) {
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

TEST(DeviceLanguage, EnvironmentIsReadInTheLibraryOrder) {
    using Environment = std::map<std::string, std::string>;
    const std::vector<std::pair<Environment, std::optional<std::string>>> cases = {
        {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh-TW"},
        {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja-JP"},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANGUAGE", "C:zh_CN:en"}}, "zh-CN"},
        {{{"LANGUAGE", ""}, {"LANG", "fr_FR"}}, "fr-FR"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [environment, expected] : cases) {
        SCOPED_TRACE(expected.value_or("nothing"));
        // Named again for the capture: clang 14 cannot capture a structured binding.
        const auto read = [&variables = environment](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DeviceLanguage::fromEnvironment(read), expected);
    }
}

TEST(DeviceLanguage, OverrideWinsOverTheSystem) {
    DeviceLanguage language("zh-TW");
    EXPECT_EQ(language.code(), "zh-TW");
    EXPECT_EQ(language.primaryLanguage(), "zh");
    language.setOverride("en");
    EXPECT_EQ(language.code(), "en");
    language.setOverride("");
    EXPECT_FALSE(language.code().empty());
}

}  // namespace
}  // namespace platform
