#include "engine/resource/PngDecoder.h"

#include "engine/resource/SdlImageDecoder.h"

namespace engine {

// SDL_image's built-in reader, the one the browser's libraries have.
std::optional<Image> PngDecoder::decode(std::string_view bytes, std::string& failure) {
    return SdlImageDecoder::decode(bytes, failure);
}

}  // namespace engine
