#pragma once

#include <functional>

namespace platform {

// Hears SQLite make its writes durable. Installed, it becomes SQLite's default file system
// layer: it does all that the one before it does, and after every sync that succeeds (the
// moment a commit is on the disk, for the settings store one per write) it calls the listener.
// The browser keeps its files in memory and copies them to IndexedDB, so this is when a copy
// is due. Main thread only.
class SyncWatchingVfs {
public:
    using Listener = std::function<void()>;

    // Installs the layer, or only replaces the listener when it is installed already. False,
    // with a log line, when SQLite has no default layer to wrap or refuses the new one.
    static bool install(Listener listener);
    // Puts the layer before it back as the default; for tests.
    static void uninstall();
};

}  // namespace platform
