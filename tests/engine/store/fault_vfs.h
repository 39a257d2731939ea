#pragma once
// A file layer for SQLite that counts the reads, writes and syncs the store makes, and can
// fail the k-th of one kind (as a full or failing disk would) or kill the process there.
// Installed as SQLite's default, so the store under test opens through it unchanged.
#include <signal.h>
#include <sqlite3.h>

#include <cstring>

namespace engine::store_test {

enum class FaultOp { Read, Write, Sync };

struct FaultPlan {
    FaultOp op = FaultOp::Write;
    int k = 0;  ///< 1-based count of `op` since the plan was armed; 0 = never
    int code = SQLITE_IOERR;
    /// Instead of failing, the process dies by SIGKILL: before the k-th call or just after it.
    enum class Kill { No, Before, After } kill = Kill::No;
    /// Every call from the k-th on fails, not only the k-th (a disk that stays full).
    bool sticky = false;
    /// Files open as a read-only file or folder would let them: reads only, nothing created.
    bool readOnly = false;
};

class FaultVfs {
public:
    /// The one instance, made SQLite's default file layer on first use.
    static FaultVfs& Installed() {
        static FaultVfs vfs;
        return vfs;
    }

    void Arm(const FaultPlan& p) {
        plan = p;
        injected = 0;
        ResetCounts();
    }
    void Disarm() { plan = FaultPlan{}; }
    void ResetCounts() { reads = writes = syncs = 0; }
    int Count(FaultOp op) const { return op == FaultOp::Read ? reads : op == FaultOp::Write ? writes : syncs; }
    /// Failures injected since the plan was armed.
    int Injected() const { return injected; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    FaultVfs() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "flickmoor-fault";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = &FaultVfs::Open;
        vfs.pAppData = this;
        std::memset(&methods, 0, sizeof methods);
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = Real(f);
            int rc = r->pMethods->xClose(r);
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            if (int rc = Installed().Hit(FaultOp::Read, false)) return rc;
            sqlite3_file* r = Real(f);
            int rc = r->pMethods->xRead(r, out, n, at);
            Installed().Hit(FaultOp::Read, true);
            return rc;
        };
        methods.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            if (int rc = Installed().Hit(FaultOp::Write, false)) return rc;
            sqlite3_file* r = Real(f);
            int rc = r->pMethods->xWrite(r, in, n, at);
            Installed().Hit(FaultOp::Write, true);
            return rc;
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
        methods.xSync = [](sqlite3_file* f, int flags) {
            if (int rc = Installed().Hit(FaultOp::Sync, false)) return rc;
            sqlite3_file* r = Real(f);
            int rc = r->pMethods->xSync(r, flags);
            Installed().Hit(FaultOp::Sync, true);
            return rc;
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
        methods.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
        methods.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), at, n, out);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), at, p);
        };
        sqlite3_vfs_register(&vfs, 1);
    }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* me = static_cast<FaultVfs*>(self->pAppData);
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        if (me->plan.readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = me->real->xOpen(me->real, name, wrapper->real, flags, outFlags);
        wrapper->base.pMethods = rc == SQLITE_OK && wrapper->real->pMethods ? &me->methods : nullptr;
        return rc;
    }

    // Before a call (after = false): the error to return, or 0 to go on. After it: counts it.
    int Hit(FaultOp op, bool after) {
        if (after) {
            if (pendingKill) raise(SIGKILL);
            return 0;
        }
        int& count = op == FaultOp::Read ? reads : op == FaultOp::Write ? writes : syncs;
        const int n = ++count;
        const bool planned = plan.k > 0 && plan.op == op && (n == plan.k || (plan.sticky && n > plan.k));
        if (!planned) return 0;
        if (plan.kill == FaultPlan::Kill::Before) raise(SIGKILL);
        if (plan.kill == FaultPlan::Kill::After) {
            pendingKill = true;
            return 0;
        }
        ++injected;
        return plan.code;
    }

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    FaultPlan plan;
    int reads = 0, writes = 0, syncs = 0, injected = 0;
    bool pendingKill = false;
};

}  // namespace engine::store_test
