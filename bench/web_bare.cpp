// The baseline of the browser benchmarks: the least a page of this build machinery does. It
// starts SDL on the page's canvas, makes a renderer, presents one cleared frame and tells the
// page, which notes the time as the game's page does at its first frame (web_first_frame).
// Given quads (frame pixels "x,y,w,h;..."), it then draws that many textured quads of those
// sizes at those places, blended as the game's pictures are, at every animation frame
// (web_frame_catch).
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// clang-format off
EM_JS(void, pl_page_first_frame, (), {
    Module.purrloftPage.firstFrameShown();
});
// clang-format on

constexpr int kTextureSide = 256;

struct Scene {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Rect> quads;
};

std::vector<SDL_Rect> parseQuads(const std::string& text) {
    std::vector<SDL_Rect> quads;
    std::istringstream in(text);
    std::string quad;
    while (std::getline(in, quad, ';')) {
        SDL_Rect rect{};
        if (std::sscanf(quad.c_str(), "%d,%d,%d,%d", &rect.x, &rect.y, &rect.w, &rect.h) == 4) {
            quads.push_back(rect);
        }
    }
    return quads;
}

// A picture with soft edges, as the game's sprites have.
SDL_Texture* makeTexture(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(kTextureSide * kTextureSide);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const Uint32 alpha = (x + y) % 255;
            pixels[y * kTextureSide + x] = (alpha << 24) | 0x00c0a080u;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kTextureSide, kTextureSide);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTextureSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void drawQuads(void* data) {
    const Scene& scene = *static_cast<const Scene*>(data);
    SDL_SetRenderDrawColor(scene.renderer, 250, 240, 230, 255);
    SDL_RenderClear(scene.renderer);
    for (const SDL_Rect& quad : scene.quads) {
        SDL_RenderCopy(scene.renderer, scene.texture, nullptr, &quad);
    }
    SDL_RenderPresent(scene.renderer);
}

}  // namespace

// The page passes its options as name-value pairs, as to the game; the frame is the one used.
int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    static Scene scene;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string_view(argv[i]) == "frame")
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::string_view(argv[i]) == "quads") scene.quads = parseQuads(argv[i + 1]);
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    scene.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!scene.renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(scene.renderer, 250, 240, 230, 255);
    SDL_RenderClear(scene.renderer);
    SDL_RenderPresent(scene.renderer);
    pl_page_first_frame();
    if (scene.quads.empty()) return 0;
    scene.texture = makeTexture(scene.renderer);
    emscripten_set_main_loop_arg(drawQuads, &scene, 0, false);
    return 0;
}
