/*
 * Creates small PNG files for tests and reads files back as raw bytes. A picture is painted on an
 * SDL surface in memory, then saved through SDL_image.
 */
#pragma once

#include "engine/base/Color.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_pictures {

// Saves a PNG of one colour, with optional rectangles of other colours, for tests that need a
// picture on disk without committing binaries.
struct Patch {
    int x, y, w, h;
    engine::Color4B colour;
};

// Creates missing parent folders first. Patches are painted in list order, so a later one covers
// an earlier one where they overlap, alpha included, without blending.
inline bool writePng(const std::filesystem::path& file, int width, int height, engine::Color4B fill,
                     std::initializer_list<Patch> patches = {}) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const auto mapped = [surface](engine::Color4B c) {
        return SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    };
    SDL_FillRect(surface, nullptr, mapped(fill));
    for (const Patch& p : patches) {
        const SDL_Rect rect{p.x, p.y, p.w, p.h};
        SDL_FillRect(surface, &rect, mapped(p.colour));
    }
    // The result is stored so that the surface is freed on failure as well.
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Binary mode prevents newline translation; a file that can't be opened gives an empty string.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_pictures
