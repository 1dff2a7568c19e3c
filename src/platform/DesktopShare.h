#pragma once

#include <string>

namespace platform {

class DeviceLanguage;
class EventLog;
class NativeBridge;
class ShareResults;

// The desktop's answer to the share request: the invitation text goes to the clipboard (when a
// window system is up) and to the log, the request is recorded as {"kind":"share"}, and the
// results hear at once whether the invitation was copied.
class DesktopShare {
public:
    static constexpr const char* kMethod = "shareMethodCall";
    static constexpr const char* kSignature = "()V";

    // Registers the share call on the bridge under the main activity class. The language, log
    // and results must outlive the bridge's use of it.
    static void registerOn(NativeBridge& bridge, const DeviceLanguage& language, EventLog& events,
                           const ShareResults& results);

    // The text shared, in Chinese for a Chinese device and in English otherwise.
    static std::string invitation(const DeviceLanguage& language);
};

}  // namespace platform
