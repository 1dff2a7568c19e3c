#pragma once

namespace platform {

class DeviceLanguage;
class EventLog;
class NativeBridge;

// The browser's answer to the share request: the invitation goes to the device's share sheet
// where the browser has one (navigator.share), otherwise to the clipboard. The request is
// recorded as {"kind":"share"} at once; the services' share results hear how it ended when
// the browser says, a moment later.
class BrowserShare {
public:
    // Registers the share call on the bridge under the main activity class, in place of any
    // other. The language and log must outlive the bridge's use of it.
    static void registerOn(NativeBridge& bridge, const DeviceLanguage& language, EventLog& events);

    // The page's answer: the ShareOutcome's number. Ignored when no share is waiting for one.
    static void finished(int outcome);
};

}  // namespace platform
