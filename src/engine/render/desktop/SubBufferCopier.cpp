#include "engine/render/SubBufferCopier.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace {

using QueryExtensionsString = const char* (*)(Display*, int screen);
using GetCurrentDrawable = XID (*)();
using CopySubBuffer = void (*)(Display*, XID drawable, int x, int y, int width, int height);

bool listsExtension(const char* extensions, std::string_view wanted) {
    std::istringstream names(extensions ? extensions : "");
    std::string name;
    while (names >> name) {
        if (name == wanted) return true;
    }
    return false;
}

// SDL draws a desktop GL renderer through GLX on X unless told to take EGL.
bool drawsThroughGlx(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
           !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) &&
           SDL_GL_GetCurrentContext() != nullptr;
}

template <typename Function>
Function glxFunction(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

struct SubBufferCopier::Glx {
    Display* display;
    XID drawable;
    CopySubBuffer copySubBuffer;
};

std::unique_ptr<SubBufferCopier> SubBufferCopier::forCurrentContext(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!drawsThroughGlx(window, info)) return nullptr;
    Display* const display = info.info.x11.display;
    const auto queryExtensions = glxFunction<QueryExtensionsString>("glXQueryExtensionsString");
    const auto currentDrawable = glxFunction<GetCurrentDrawable>("glXGetCurrentDrawable");
    if (!queryExtensions || !currentDrawable || currentDrawable() != info.info.x11.window) {
        return nullptr;
    }
    if (!listsExtension(queryExtensions(display, DefaultScreen(display)),
                        "GLX_MESA_copy_sub_buffer")) {
        return nullptr;
    }
    const auto copySubBuffer = glxFunction<CopySubBuffer>("glXCopySubBufferMESA");
    if (!copySubBuffer) return nullptr;
    log("SubBufferCopier: the window shows only the parts of a frame that changed");
    return std::unique_ptr<SubBufferCopier>(new SubBufferCopier(
        std::make_unique<Glx>(Glx{display, info.info.x11.window, copySubBuffer})));
}

SubBufferCopier::SubBufferCopier(std::unique_ptr<Glx> glx) : glx_(std::move(glx)) {}

SubBufferCopier::~SubBufferCopier() = default;

void SubBufferCopier::show(const PixelRect& drawablePixels, int drawableHeight) const {
    if (drawablePixels.empty()) return;
    // GLX counts rows from the bottom. The copy flushes the GL commands before it.
    glx_->copySubBuffer(glx_->display, glx_->drawable, drawablePixels.x,
                        drawableHeight - drawablePixels.bottom(), drawablePixels.w,
                        drawablePixels.h);
}

}  // namespace engine
