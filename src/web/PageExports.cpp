// The game's functions the page calls (web/page/main.js), by these names.

#include "web/WebApp.h"

#include <emscripten.h>

#include <cstddef>
#include <limits>
#include <malloc.h>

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

EMSCRIPTEN_KEEPALIVE void pl_file_offered(int outcome) {
    if (web::WebApp* app = web::WebApp::current()) app->fileOffered(outcome);
}

EMSCRIPTEN_KEEPALIVE void pl_file_picked() {
    if (web::WebApp* app = web::WebApp::current()) app->filePicked();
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

// A script of `length` bytes, NUL bytes included (which fail their line); the page hears its
// result through its scriptFinished. 0 when it cannot start: the game is not running, or a
// script is playing.
EMSCRIPTEN_KEEPALIVE int pl_start_script(const char* bytes, int length) {
    web::WebApp* app = web::WebApp::current();
    return app && length >= 0 && app->startScript({bytes, static_cast<std::size_t>(length)}) ? 1
                                                                                             : 0;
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
