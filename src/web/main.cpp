#include "web/WebApp.h"

#include <emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_JS(void, pl_page_cannot_start, (), {
    Module.purrloftPage.gameCannotStart();
});
// clang-format on

}  // namespace

// The page passes its query options as pairs of arguments: a name, then its value.
int main(int argc, char** argv) {
    std::vector<host::PageOption> options;
    for (int i = 1; i + 1 < argc; i += 2) options.push_back({argv[i], argv[i + 1]});
    if (web::WebApp::start(options)) return 0;
    pl_page_cannot_start();
    return 1;
}
