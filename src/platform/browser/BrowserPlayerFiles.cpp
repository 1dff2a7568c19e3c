#include "platform/browser/BrowserPlayerFiles.h"

#include "engine/base/Log.h"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

// The page copies the bytes out before it returns, then shares or downloads them and calls
// back with the outcome.
// clang-format off
EM_JS(void, pl_page_offer_file, (int kind, const char* name, const char* bytes, int size), {
    Module.purrloftOfferFile(kind, UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// The picker opens from the touch just made (the browser lets a page do so only then); the
// page writes the file picked at `into`, with its time, and calls back.
EM_JS(void, pl_page_pick_file, (int kind, const char* into), {
    Module.purrloftPickFile(kind, UTF8ToString(into));
});
// clang-format on

}  // namespace

bool BrowserPlayerFiles::askForFile(Kind kind) {
    pl_page_pick_file(static_cast<int>(kind), kPickedFile);
    return true;
}

void BrowserPlayerFiles::picked() const {
    arrived(kPickedFile);
}

void BrowserPlayerFiles::offer(Kind kind, const std::string& name, std::string bytes, Done done) {
    // One at a time: the page answers the last one asked.
    if (waiting_) std::exchange(waiting_, {})({Outcome::Failed, {}});
    waiting_ = std::move(done);
    name_ = name;
    pl_page_offer_file(static_cast<int>(kind), name.c_str(), bytes.data(),
                       static_cast<int>(bytes.size()));
}

void BrowserPlayerFiles::finished(int outcome) {
    if (!waiting_) return;
    const Done done = std::exchange(waiting_, {});
    if (outcome < 0 || outcome > static_cast<int>(Outcome::Failed)) {
        engine::log("files->the page gave an unknown outcome " + std::to_string(outcome));
        done({Outcome::Failed, {}});
        return;
    }
    done({static_cast<Outcome>(outcome), name_});
}

}  // namespace platform
