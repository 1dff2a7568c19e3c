#pragma once

namespace desktop {

// How the allocator treats the buffers of hundreds of kilobytes to megabytes that pictures are
// decoded and uploaded in.
class LargeBuffers {
public:
    // From now on each large buffer has a mapping of its own, which goes back to the system as
    // soon as it is freed. Called once the first frame is shown, not before (see the .cpp).
    static void returnToTheSystemWhenFreed();
};

}  // namespace desktop
