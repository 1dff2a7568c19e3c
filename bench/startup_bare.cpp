// The baseline of startup: what any program showing the home page must do at the least. It
// starts SDL, opens the game's window and renderer, decodes the given pictures into RGBA pixels
// as the game does, makes textures of them, draws them and presents one frame, then writes the
// same line the game writes once its first frame is shown.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

bool drawPicture(SDL_Renderer* renderer, const char* path) {
    SDL_Surface* decoded = IMG_Load(path);
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_FreeSurface(rgba);
    // Kept alive until the frame is presented, as the game's textures are.
    return texture != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Purrloft2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFrameWidth,
                         kFrameHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 1; i < argc; ++i) {
        if (!drawPicture(renderer, argv[i])) {
            std::fprintf(stderr, "startup_bare: cannot draw %s: %s\n", argv[i], SDL_GetError());
            return 1;
        }
    }
    SDL_RenderPresent(renderer);
    std::puts("first frame presented");
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
