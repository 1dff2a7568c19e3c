#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace platform {

// The app's host side, reached as static methods by class name, method name and signature,
// as the phone build reaches its Java side. The services register the share call on it, for the
// host's share backend.
class NativeBridge {
public:
    using Method = std::function<void()>;

    // The app's main activity class, where the share call lives.
    static constexpr std::string_view kMainActivityClass = "org/purrloft2/app/AppActivity";

    // Replaces any method registered under the same three names.
    void registerStaticMethod(std::string_view className, std::string_view method,
                              std::string_view signature, Method body);

    // Calls the method with no arguments. False, and nothing happens, when no such method is
    // registered.
    bool callStaticMethod(std::string_view className, std::string_view method,
                          std::string_view signature) const;

private:
    using Name = std::tuple<std::string, std::string, std::string>;
    std::map<Name, Method> methods_;
};

}  // namespace platform
