#pragma once

#include <string>

namespace platform {

class DeviceLanguage;
class EventLog;
class NativeBridge;

// The desktop's answer to the share request: the invitation text goes to the clipboard (when a
// window system is up) and to the log, and the request is recorded as {"kind":"share"}.
class DesktopShare {
public:
    static constexpr const char* kMethod = "shareMethodCall";
    static constexpr const char* kSignature = "()V";

    // Registers the share call on the bridge under the main activity class. The language and
    // log must outlive the bridge's use of it.
    static void registerOn(NativeBridge& bridge, const DeviceLanguage& language, EventLog& events);

    // The text shared, in Chinese for a Chinese device and in English otherwise.
    static std::string invitation(const DeviceLanguage& language);
};

}  // namespace platform
