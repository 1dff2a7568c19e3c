// The browser's crash reporter. A fault in the game's WebAssembly raises no signal: it ends the
// call the page made into the game with a JavaScript error. The page catches that error (and
// any other uncaught one), shows its apology and writes the report, in the same folder and
// with the same fields as the desktop's where they exist: the error in place of the signal,
// the time, the version, the application id and the stack in place of the backtrace. So all
// this side does is hand the page those fields once the game has started.

#include "platform/CrashReporter.h"

#include "engine/base/Log.h"
#include "platform/CrashFolder.h"

#include <emscripten.h>

#ifndef PL_CRASH_APP_ID
#error "PL_CRASH_APP_ID names the crash reporter's application id; the build defines it"
#endif

namespace platform {
namespace {

bool initialised = false;

// clang-format off
EM_JS(void, pl_page_crash_fields, (const char* directory, const char* appId, const char* version), {
    Module.purrloftCrashFields = {
        directory: UTF8ToString(directory), appId: UTF8ToString(appId), version: UTF8ToString(version)
    };
});
// clang-format on

}  // namespace

bool CrashReporter::initialise(std::string_view appId, bool debug) {
    if (initialised) {
        engine::log("crash->the crash reporter is already initialised");
        return false;
    }
    if (!makeCrashFolder(directory_)) return false;
    initialised = true;
    const std::string id(appId);
    pl_page_crash_fields(directory_.c_str(), id.c_str(), version_.c_str());
    if (debug) engine::log("crash->reports go to " + directory_.string());
    return true;
}

// A page has no environment to override the id with.
std::string CrashReporter::configuredAppId() {
    return PL_CRASH_APP_ID;
}

}  // namespace platform
