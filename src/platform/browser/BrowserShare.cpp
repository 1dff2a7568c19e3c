#include "platform/browser/BrowserShare.h"

#include "engine/base/Log.h"
#include "platform/ShareResults.h"

#include <emscripten.h>

#include <string>

namespace platform {
namespace {

// The page tries the share sheet, then the clipboard, and calls back with the outcome.
// clang-format off
EM_JS(void, pl_page_share, (const char* text), {
    Module.purrloftShare(UTF8ToString(text));
});
// clang-format on

}  // namespace

void BrowserShare::offer(const std::string& invitation, const ShareResults& results) {
    waiting_ = &results;
    pl_page_share(invitation.c_str());
}

void BrowserShare::finished(int outcome) {
    if (!waiting_) return;
    const ShareResults& results = *waiting_;
    waiting_ = nullptr;
    if (outcome < 0 || outcome > static_cast<int>(ShareOutcome::Cancelled)) {
        engine::log("share->the page gave an unknown outcome " + std::to_string(outcome));
        return;
    }
    results.report(static_cast<ShareOutcome>(outcome));
}

}  // namespace platform
