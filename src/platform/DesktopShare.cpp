#include "platform/DesktopShare.h"

#include "engine/base/Log.h"
#include "platform/DeviceLanguage.h"
#include "platform/EventLog.h"
#include "platform/NativeBridge.h"

#include <SDL.h>

namespace platform {
namespace {

void share(const DeviceLanguage& language, EventLog& events) {
    events.recordShare();
    const std::string text = DesktopShare::invitation(language);
    engine::log("share->" + text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;  // no window system to hold a clipboard
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log(std::string("share->cannot copy to the clipboard: ") + SDL_GetError());
    }
}

}  // namespace

void DesktopShare::registerOn(NativeBridge& bridge, const DeviceLanguage& language,
                              EventLog& events) {
    bridge.registerStaticMethod(NativeBridge::kMainActivityClass, kMethod, kSignature,
                                [&language, &events] { share(language, events); });
}

std::string DesktopShare::invitation(const DeviceLanguage& language) {
    if (language.primaryLanguage() == "zh") {
        return "快来 Purrloft2 和我一起收集猫咪吧！";
    }
    return "Come and collect cats with me in Purrloft2!";
}

}  // namespace platform
