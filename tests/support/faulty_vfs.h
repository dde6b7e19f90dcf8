/*
 * Stands between SQLite and the file layer that was the default at construction: calls on an
 * opened file are passed on to the real one, but reads, writes and syncs first consult a fault
 * counter and may return an error code instead. SQLite's block for each file holds the wrapper
 * followed by the real layer's file. All files opened through one FaultyVfs share its counters and
 * method table, so they must be closed before it is destroyed.
 */
#pragma once
// An SQLite file layer over the system's own that makes chosen calls fail, the way a failing
// disk would: while installed it is the default, so a store opened meanwhile goes through it.
#include <sqlite3.h>


namespace testsupport {

class FaultyVfs {
public:
    // The next `count` reads (or writes and syncs) fail with `code`; -1 fails every one.
    int failReads = 0, failWrites = 0;
    // These codes are returned before the real layer is called, so a failed write leaves the real
    // file as it was.
    int readError = SQLITE_IOERR_READ, writeError = SQLITE_FULL;

    FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
        // The copy keeps the real layer's other entry points, so only opening a file is
        // intercepted.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates szOsFile bytes per file, which must cover the wrapper and what the real
        // layer needs behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_ and pAppData holds this, so the object must stay where it
    // was built.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    struct File {
        sqlite3_file base;
        FaultyVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};

    // Zero lets the call through, a positive count is used up by one, a negative one never runs
    // out. With failWrites = 2, a write and the sync after it fail and the next write goes
    // through.
    static bool fault(int& count) {
        if (count == 0) return false;
        if (count > 0) --count;
        return true;
    }
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = of(file);
        f->owner = self;
        f->base.pMethods = nullptr;
        int rc = self->real_->xOpen(self->real_, name, f->real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper
        // gets methods exactly when the real file has them.
        if (f->real()->pMethods) {
            self->wrap(*f->real()->pMethods);
            f->base.pMethods = &self->methods_;
        }
        return rc;
    }

    void wrap(const sqlite3_io_methods& r) {
        // Copying first brings over iVersion, which tells SQLite how many of the methods exist.
        // The lambdas capture nothing because the table takes plain function pointers; they find
        // the counters through the file's owner.
        methods_ = r;
        methods_.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
            if (fault(of(f)->owner->failReads)) return of(f)->owner->readError;
            return real(f)->pMethods->xRead(real(f), buf, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
            if (fault(of(f)->owner->failWrites)) return of(f)->owner->writeError;
            return real(f)->pMethods->xWrite(real(f), buf, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            if (fault(of(f)->owner->failWrites)) return of(f)->owner->writeError;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (r.iVersion >= 2) {
            methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            methods_.xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); };
        }
        if (r.iVersion >= 3) {
            methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return real(f)->pMethods->xFetch(real(f), at, n, out);
            };
            methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), at, p);
            };
        }
    }
};

}  // namespace testsupport
