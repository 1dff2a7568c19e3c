// The baseline of web_first_frame: the least a page of this build machinery does before a
// frame shows. It starts SDL on the page's canvas, makes a renderer, presents one cleared
// frame and tells the page, which notes the time as the game's page does at its first frame.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <string_view>

namespace {

// clang-format off
EM_JS(void, pl_page_first_frame, (), {
    Module.purrloftPage.firstFrameShown();
});
// clang-format on

}  // namespace

// The page passes its options as name-value pairs, as to the game; the frame is the one used.
int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string_view(argv[i]) == "frame")
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 250, 240, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    pl_page_first_frame();
    return 0;
}
