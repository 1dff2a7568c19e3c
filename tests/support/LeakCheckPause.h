#pragma once

// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define PL_SUPPORT_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PL_SUPPORT_LEAK_CHECKER 1
#endif
#endif

#if defined(PL_SUPPORT_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace support {

// While it lives, the leak checker ignores what this thread allocates. Only for system
// libraries that allocate and never free, where a suppression cannot name them (SDL's video
// driver allocates from libraries it unloads again, whose frames then have no name). Does
// nothing in a build without AddressSanitizer.
class LeakCheckPause {
public:
    LeakCheckPause() {
#if defined(PL_SUPPORT_LEAK_CHECKER)
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#if defined(PL_SUPPORT_LEAK_CHECKER)
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace support
