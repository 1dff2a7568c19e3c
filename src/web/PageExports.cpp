// The game's functions the page calls (web/page/main.js), by these names.

#include "web/WebApp.h"

#include <emscripten.h>

#include <cstddef>

extern "C" {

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

// A fault on purpose, for the browser tests of the apology and the crash report.
EMSCRIPTEN_KEEPALIVE void pl_fault() {
    __builtin_trap();
}
}
