/*
 * Keeps the set of sources that are refusing, and logs and calls the listener only when that set
 * goes from empty to not empty or back.
 */
#include "platform/SaveStatus.h"

#include "engine/base/Log.h"

namespace platform {

void SaveStatus::report(std::string_view source, bool kept) {
    const bool before = this->kept();
    if (kept) {
        if (const auto found = refusing_.find(source); found != refusing_.end()) {
            refusing_.erase(found);
        }
    } else {
        refusing_.emplace(source);
    }
    // With two sources refusing, one recovering leaves kept() false, so nobody is told.
    if (this->kept() == before) return;
    engine::log(this->kept()
                    ? "platform->progress is saved again"
                    : "platform->progress is not being saved (" + std::string(source) + ")");
    if (listener_) listener_(this->kept());
}

}  // namespace platform
