#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's language as a code like "zh", "zh-TW" or "en": the override when one is set
// (the --lang option), else the system's, else "en". On Linux the system's language is the one
// the C library would use for messages, read from the environment; elsewhere it is the first of
// the system's preferred locales, and the environment only when the system names none.
class DeviceLanguage {
public:
    using EnvironmentReader = std::function<const char*(const char*)>;

    // The process's own environment.
    DeviceLanguage();
    explicit DeviceLanguage(std::string overrideCode);
    // Another environment, for tests.
    explicit DeviceLanguage(EnvironmentReader environment);

    // An empty code removes the override.
    void setOverride(std::string code);
    // Asks the system at each call, so a change of the device language shows at once.
    std::string code() const;
    // The part before any region: "zh" for "zh-TW".
    std::string primaryLanguage() const;

    // "zh_CN.UTF-8" -> "zh-CN", "en_US@euro" -> "en-US", "ZH" -> "zh"; "C", "POSIX" and text
    // that is not a locale -> nothing.
    static std::optional<std::string> parseLocale(std::string_view locale);
    // The first usable locale of LANGUAGE (a colon list), LC_ALL, LC_MESSAGES, LANG, in that
    // order, as the C library ranks them.
    static std::optional<std::string> fromEnvironment(const EnvironmentReader& getenv);

private:
    std::optional<std::string> fromSystem() const;

    EnvironmentReader environment_;
    std::string override_;
};

}  // namespace platform
