#include "platform/NewVersion.h"

namespace platform {

void NewVersion::arrived() {
    if (waiting_) return;
    waiting_ = true;
    if (listener_) listener_();
}

}  // namespace platform
