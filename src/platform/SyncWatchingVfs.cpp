/*
 * Wraps SQLite's default VFS in a layer that forwards its calls and reports successful syncs.
 * install() keeps the default in inner, builds outer from it and registers that as the new
 * default. From then on watchedOpen() pairs each file with a handle of the inner layer, and
 * watchedMethods passes the file's calls to that handle. The three variables are shared by all
 * connections, and a non-null inner is what marks the layer as installed.
 */
#include "platform/SyncWatchingVfs.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <string>

namespace platform {
namespace {

constexpr const char* kName = "purrloft-sync-watching";

sqlite3_vfs* inner = nullptr;  // SQLite's own default layer, which does the work
// Static, since SQLite keeps a pointer to a registered VFS and does not copy it.
sqlite3_vfs outer{};
SyncWatchingVfs::Listener listener;

// Our handle, followed in the same allocation by the inner layer's handle of the file.
struct WatchedFile {
    // Must stay the first member: SQLite passes a pointer to it, which is cast back to
    // WatchedFile.
    sqlite3_file base;
    sqlite3_file* real;
};

// Valid only for files that went through watchedOpen(), which sets the pointer.
sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<WatchedFile*>(file)->real;
}

const sqlite3_io_methods* methods(sqlite3_file* file) {
    return real(file)->pMethods;
}

// The listener runs inside SQLite's own call, before the statement that caused the sync has
// returned. A failed sync is not reported to it, and SQLite gets the inner layer's code unchanged
// either way.
int watchedSync(sqlite3_file* file, int flags) {
    const int code = methods(file)->xSync(real(file), flags);
    if (code == SQLITE_OK && listener) listener();
    return code;
}

// Filled by position, so the entries must keep the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared-memory and fetch methods at the end may be called. Closing ends only the
// inner handle; the memory of both belongs to SQLite.
const sqlite3_io_methods watchedMethods = {
    3,
    [](sqlite3_file* f) { return methods(f)->xClose(real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return methods(f)->xRead(real(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return methods(f)->xWrite(real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return methods(f)->xTruncate(real(f), size); },
    watchedSync,
    [](sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return methods(f)->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return methods(f)->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return methods(f)->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return methods(f)->xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return methods(f)->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { methods(f)->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return methods(f)->xShmUnmap(real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return methods(f)->xFetch(real(f), o, n, p);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return methods(f)->xUnfetch(real(f), o, p); },
};

int watchedOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // The inner handle begins right behind ours, in the room that szOsFile in wrapping() reserves
    // for it.
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    // A failed open can still leave pMethods set, and SQLite then calls xClose. That is why the
    // choice below goes by pMethods and not by this code.
    const int code = inner->xOpen(inner, name, watched->real, flags, outFlags);
    // Only a handle the inner layer opened may be closed through us.
    watched->base.pMethods = watched->real->pMethods ? &watchedMethods : nullptr;
    return code;
}

// Everything but opening goes to the inner layer as it is.
sqlite3_vfs wrapping(sqlite3_vfs& wrapped) {
    sqlite3_vfs vfs = wrapped;
    // Fixed at 3 even if the inner layer is newer, as a higher version would promise members that
    // are not forwarded here.
    vfs.iVersion = 3;
    // Room for both handles: if ours takes 16 bytes and the inner one 120, SQLite allocates 136
    // for each file.
    vfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + wrapped.szOsFile;
    vfs.pNext = nullptr;
    vfs.zName = kName;
    // The inner layer does not miss its data, because the calls below pass inner as the VFS and
    // not this copy.
    vfs.pAppData = nullptr;
    vfs.xOpen = watchedOpen;
    vfs.xDelete = [](sqlite3_vfs*, const char* n, int sync) {
        return inner->xDelete(inner, n, sync);
    };
    vfs.xAccess = [](sqlite3_vfs*, const char* n, int flags, int* out) {
        return inner->xAccess(inner, n, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
        return inner->xFullPathname(inner, n, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* n) { return inner->xDlOpen(inner, n); };
    vfs.xDlError = [](sqlite3_vfs*, int n, char* out) { inner->xDlError(inner, n, out); };
    vfs.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return inner->xDlSym(inner, h, s); };
    vfs.xDlClose = [](sqlite3_vfs*, void* h) { inner->xDlClose(inner, h); };
    vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) {
        return inner->xRandomness(inner, n, out);
    };
    vfs.xSleep = [](sqlite3_vfs*, int micro) { return inner->xSleep(inner, micro); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return inner->xCurrentTime(inner, out); };
    vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
        return inner->xGetLastError(inner, n, out);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
        return inner->xCurrentTimeInt64(inner, out);
    };
    vfs.xSetSystemCall = [](sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p) {
        return inner->xSetSystemCall(inner, n, p);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs*, const char* n) {
        return inner->xGetSystemCall(inner, n);
    };
    vfs.xNextSystemCall = [](sqlite3_vfs*, const char* n) {
        return inner->xNextSystemCall(inner, n);
    };
    return vfs;
}

}  // namespace

bool SyncWatchingVfs::install(Listener newListener) {
    listener = std::move(newListener);
    if (inner) return true;
    sqlite3_vfs* found = sqlite3_vfs_find(nullptr);
    // Version 3 is the first with the system call members, which wrapping() forwards without
    // testing for null.
    if (!found || found->iVersion < 3) {
        engine::log("storage->SQLite has no file layer to watch; writes are not noticed");
        return false;
    }
    // Set before registering, since the forwarding functions reach the real layer through it.
    inner = found;
    outer = wrapping(*inner);
    // The 1 makes it the default for connections opened from now on. Those already open keep the
    // layer they began with and are not watched.
    if (const int code = sqlite3_vfs_register(&outer, 1); code != SQLITE_OK) {
        engine::log(std::string("storage->SQLite refused the watching file layer: ") +
                    sqlite3_errstr(code));
        // Cleared so that a later install() tries again and does not take the layer for installed.
        inner = nullptr;
        return false;
    }
    return true;
}

// Close the connections opened through the layer first: they keep using outer, whose functions
// call through inner. Does nothing when the layer is not installed.
void SyncWatchingVfs::uninstall() {
    if (!inner) return;
    sqlite3_vfs_unregister(&outer);
    // The inner layer was never unregistered; registering it again only makes it the default.
    sqlite3_vfs_register(inner, 1);
    inner = nullptr;
    listener = nullptr;
}

}  // namespace platform
