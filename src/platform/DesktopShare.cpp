/*
 * Answers the share call that arrives through the bridge. Each call records the event, builds the
 * invitation for the current language, logs it and tries the clipboard, then reports the outcome
 * before it returns.
 */
#include "platform/DesktopShare.h"

#include "engine/base/Log.h"
#include "platform/DeviceLanguage.h"
#include "platform/EventLog.h"
#include "platform/NativeBridge.h"
#include "platform/ShareResults.h"

#include <SDL.h>

namespace platform {
namespace {

bool copyToClipboard(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, so without that the share is reported as
    // failed.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::log("share->no window system, so no clipboard to copy to");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log(std::string("share->cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void share(const DeviceLanguage& language, EventLog& events, const ShareResults& results) {
    // Recorded before the copy is tried, so the event is there even when the clipboard fails.
    events.recordShare();
    const std::string text = DesktopShare::invitation(language);
    engine::log("share->" + text);
    results.report(copyToClipboard(text) ? ShareOutcome::Copied : ShareOutcome::Failed);
}

}  // namespace

void DesktopShare::registerOn(NativeBridge& bridge, const DeviceLanguage& language,
                              EventLog& events, const ShareResults& results) {
    // The language is read at each call, not at registration, so a later change shows in the next
    // invitation.
    bridge.registerStaticMethod(
        NativeBridge::kMainActivityClass, kMethod, kSignature,
        [&language, &events, &results] { share(language, events, results); });
}

std::string DesktopShare::invitation(const DeviceLanguage& language) {
    if (language.primaryLanguage() == "zh") {
        return "快来 Purrloft2 和我一起收集猫咪吧！";
    }
    return "Come and collect cats with me in Purrloft2!";
}

}  // namespace platform
