#include "desktop/WindowIcon.h"

#include "engine/resource/FileUtils.h"
#include "engine/resource/ImageDecoder.h"

namespace desktop {

// Reading and decoding each write their own log line when they fail.
std::optional<engine::Image> WindowIcon::load(const engine::FileUtils& assets) {
    const std::optional<std::string> bytes = assets.readFile(kPicture);
    if (!bytes) return std::nullopt;
    return engine::ImageDecoder::decode(*bytes, kPicture);
}

}  // namespace desktop
