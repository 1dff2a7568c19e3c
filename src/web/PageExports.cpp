// The game's functions the page calls (web/page/main.js), by these names.

#include "web/WebApp.h"

#include <emscripten.h>

#include <limits>
#include <malloc.h>
#include <string>

extern "C" {

// The seconds until the page's loop should call again (web/page/loop.js); infinity before the
// game runs, or once it cannot.
EMSCRIPTEN_KEEPALIVE double pl_step() {
    web::WebApp* app = web::WebApp::current();
    return app ? app->step() : std::numeric_limits<double>::infinity();
}

EMSCRIPTEN_KEEPALIVE void pl_page_hidden(int hidden) {
    if (web::WebApp* app = web::WebApp::current()) app->pageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void pl_storage_kept(int kept) {
    if (web::WebApp* app = web::WebApp::current()) app->storageKept(kept != 0);
}

EMSCRIPTEN_KEEPALIVE void pl_all_assets_arrived() {
    if (web::WebApp* app = web::WebApp::current()) app->allAssetsArrived();
}

EMSCRIPTEN_KEEPALIVE void pl_back_pressed() {
    if (web::WebApp* app = web::WebApp::current()) app->backPressed();
}

EMSCRIPTEN_KEEPALIVE void pl_new_version_arrived() {
    if (web::WebApp* app = web::WebApp::current()) app->newVersionArrived();
}

EMSCRIPTEN_KEEPALIVE void pl_context_lost() {
    if (web::WebApp* app = web::WebApp::current()) app->contextLost();
}

EMSCRIPTEN_KEEPALIVE void pl_context_restored() {
    if (web::WebApp* app = web::WebApp::current()) app->contextRestored();
}

EMSCRIPTEN_KEEPALIVE void pl_share_finished(int outcome) {
    if (web::WebApp* app = web::WebApp::current()) app->shareFinished(outcome);
}

// The result's JSON, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pl_play_script(const char* script) {
    static std::string result;
    web::WebApp* app = web::WebApp::current();
    result = app ? app->playScript(script)
                 : R"({"exit":1,"error":"line 0: the game is not running","files":{}})";
    return result.c_str();
}

// The most the heap has taken from the WebAssembly memory at once, in bytes, for the memory
// benchmark.
EMSCRIPTEN_KEEPALIVE double pl_heap_peak() {
    return static_cast<double>(mallinfo().usmblks);
}

// A fault on purpose, for the browser tests of the apology and the crash report.
EMSCRIPTEN_KEEPALIVE void pl_fault() {
    __builtin_trap();
}
}
