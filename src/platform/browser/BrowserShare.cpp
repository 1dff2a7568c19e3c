/*
 * Hands the game's share call to the page's JavaScript and passes the page's later answer on to
 * the share results. The two halves meet in one flag: the bridge handler sets it just before
 * calling the page, and finished() clears it, so an answer that follows no request, or a second
 * answer to the same one, is dropped.
 */
#include "platform/browser/BrowserShare.h"

#include "engine/base/Log.h"
#include "platform/DesktopShare.h"
#include "platform/DeviceLanguage.h"
#include "platform/EventLog.h"
#include "platform/NativeBridge.h"
#include "platform/Services.h"
#include "platform/ShareResults.h"

#include <emscripten.h>

namespace platform {
namespace {

bool waiting = false;

// The page tries the share sheet, then the clipboard, and calls back with the outcome.
// clang-format off
EM_JS(void, pl_page_share, (const char* text), {
    Module.purrloftShare(UTF8ToString(text));
});
// clang-format on

}  // namespace

void BrowserShare::registerOn(NativeBridge& bridge, const DeviceLanguage& language,
                              EventLog& events) {
    bridge.registerStaticMethod(NativeBridge::kMainActivityClass, DesktopShare::kMethod,
                                DesktopShare::kSignature, [&language, &events] {
                                    events.recordShare();
                                    const std::string text = DesktopShare::invitation(language);
                                    engine::log("share->" + text);
                                    // Set before the page is called, so that an answer given from
                                    // inside that call would still be accepted.
                                    waiting = true;
                                    pl_page_share(text.c_str());
                                });
}

void BrowserShare::finished(int outcome) {
    if (!waiting || !Services::exists()) return;
    waiting = false;
    // Checked before the cast, with Cancelled as the highest number accepted. The flag is already
    // cleared here, so an unknown number ends the request without a report.
    if (outcome < 0 || outcome > static_cast<int>(ShareOutcome::Cancelled)) {
        engine::log("share->the page gave an unknown outcome " + std::to_string(outcome));
        return;
    }
    services().shareResults().report(static_cast<ShareOutcome>(outcome));
}

}  // namespace platform
