#include "platform/PlayerFiles.h"

#include "engine/base/Log.h"

namespace platform {

void PlayerFiles::arrived(const std::filesystem::path& file) const {
    if (listener_) {
        listener_(file);
        return;
    }
    engine::log("player files: " + file.string() +
                " came while no screen takes a file; it is left alone");
}

}  // namespace platform
