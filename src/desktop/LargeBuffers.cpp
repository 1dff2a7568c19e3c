#include "desktop/LargeBuffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

// Left to itself the allocator serves more and more large buffers from its heap as the player
// goes from screen to screen, and the holes they leave when a screen closes stay with the
// process. Served by their own mappings, they are handed back when freed, so the home page is as
// small after a tour of every screen as before it. But each new mapping is paid for page by page
// when it is first written; before the first frame, where the graphics driver starts up and every
// picture of the home page is decoded into fresh buffers, that would delay the first frame for
// memory the heap can lend again at once.
void LargeBuffers::returnToTheSystemWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kLargeBufferBytes = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

}  // namespace desktop
