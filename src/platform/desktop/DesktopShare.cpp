#include "platform/desktop/DesktopShare.h"

#include "engine/base/Log.h"
#include "platform/ShareResults.h"

#include <SDL.h>

namespace platform {
namespace {

bool copyToClipboard(const std::string& text) {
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

}  // namespace

void DesktopShare::offer(const std::string& invitation, const ShareResults& results) {
    results.report(copyToClipboard(invitation) ? ShareOutcome::Copied : ShareOutcome::Failed);
}

}  // namespace platform
