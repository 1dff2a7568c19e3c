#include "game/app/AppDelegate.h"
#include "main/DelegateLifecycle.h"
#include "main/DesktopApp.h"

#include <iostream>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Pictures are decoded and uploaded in buffers of hundreds of kilobytes to megabytes. Left to
// itself the allocator serves more and more of them from its heap as the player goes from
// screen to screen, and the holes they leave when a screen closes stay with the process. Served
// by their own mappings, they go back to the system as soon as they are freed, so the home page
// is as small after a tour of every screen as before it.
void returnLargeBuffersToTheSystemWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kLargeBufferBytes = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    returnLargeBuffersToTheSystemWhenFreed();
    const auto makeGame = [](desktop::AppLifecycle::ViewFactory createView)
        -> std::unique_ptr<desktop::AppLifecycle> {
        return std::make_unique<desktop::DelegateLifecycle<pl::AppDelegate>>(std::move(createView));
    };
    return desktop::DesktopApp::main(argc, argv, makeGame, std::cout, std::cerr);
}
