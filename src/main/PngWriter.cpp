#include "main/PngWriter.h"

#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

namespace desktop {

bool writePng(const engine::Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no frame to save";
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        error = "no folder " + folder.string() + " for " + file.string();
        return false;
    }
    // SDL only reads the pixels here, although the signature asks for writable ones.
    void* pixels = const_cast<std::uint8_t*>(image.rgba.data());
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface};
    if (!surface) {
        error = std::string("cannot hold the frame: ") + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace desktop
