// A SQLite VFS over the default one that writes a commit's WAL frames with one write call.
#include "server/storage/sqlite_wal_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace server {
namespace {

// SQLite appends every WAL frame with two writes (a 24-byte header, then the page), so a commit of
// N pages costs 2N system calls. This file gathers contiguous writes to a WAL file in memory and
// hands them to the real file in one write when the commit frame (the frame whose header carries
// the database size) is complete, or before any other use of the file (read, sync, truncate, size,
// lock, close). The bytes reach the file before SQLite publishes the commit in the WAL index, so
// what readers, checkpoints and recovery see is unchanged; a failed write fails the commit.
constexpr size_t FRAME_HEADER_BYTES = 24;
// The default VFS writes at most 128 KiB - 1 bytes in one call (and reports a full disk beyond).
constexpr size_t WRITE_BYTES = 124 << 10;
constexpr size_t FLUSH_BYTES = 1 << 20;  // a larger transaction is written in pieces of about this size

struct WalFile {
    sqlite3_file base;  ///< must be first: SQLite sees this
    sqlite3_file* real;
    std::vector<char>* pending;  ///< writes not yet passed on, starting at pendingOffset
    sqlite3_int64 pendingOffset;
    bool headerWritten;        ///< the last write was a frame header, its page comes next
    bool commitHeaderWritten;  ///< ... and that frame ends a commit
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<WalFile*>(file)->real;
}

int Flush(WalFile* file) {
    const std::vector<char>& pending = *file->pending;
    int rc = SQLITE_OK;
    for (size_t at = 0; at < pending.size() && rc == SQLITE_OK; at += WRITE_BYTES) {
        size_t amount = std::min(WRITE_BYTES, pending.size() - at);
        rc = file->real->pMethods->xWrite(file->real, pending.data() + at, int(amount),
                                          file->pendingOffset + sqlite3_int64(at));
    }
    file->pending->clear();
    return rc;
}

int FlushThen(sqlite3_file* file) {
    return Flush(reinterpret_cast<WalFile*>(file));
}

int Close(sqlite3_file* file) {
    auto* wal = reinterpret_cast<WalFile*>(file);
    int flushed = Flush(wal);
    int rc = wal->real->pMethods->xClose(wal->real);
    delete wal->pending;
    wal->pending = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    auto* wal = reinterpret_cast<WalFile*>(file);
    std::vector<char>& pending = *wal->pending;
    if (!pending.empty() && wal->pendingOffset + sqlite3_int64(pending.size()) != offset) {
        wal->headerWritten = wal->commitHeaderWritten = false;
        if (int rc = Flush(wal); rc != SQLITE_OK) return rc;
    }
    if (pending.empty()) wal->pendingOffset = offset;
    const char* bytes = static_cast<const char*>(data);
    try {
        pending.insert(pending.end(), bytes, bytes + amount);
    } catch (const std::bad_alloc&) {
        // No memory to gather in: write what is gathered, then this write, as they come.
        if (int rc = Flush(wal); rc != SQLITE_OK) return rc;
        wal->headerWritten = wal->commitHeaderWritten = false;
        return wal->real->pMethods->xWrite(wal->real, data, amount, offset);
    }
    // Only a frame header waiting for its page, or whole frames that are not a commit's last, stay
    // gathered; any other write (the WAL header, a page rewritten in place, a write of a pattern
    // this does not know) is passed on at once, so a commit can never be left in memory.
    bool pageOfFrame = wal->headerWritten;
    bool commitFrame = wal->commitHeaderWritten;
    wal->headerWritten = !pageOfFrame && size_t(amount) == FRAME_HEADER_BYTES;
    // A frame header's second word is the database size in pages after a commit, zero otherwise.
    wal->commitHeaderWritten =
        wal->headerWritten && (bytes[4] != 0 || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0);
    bool keep = wal->headerWritten || (pageOfFrame && !commitFrame);
    if (!keep || pending.size() >= FLUSH_BYTES) return Flush(wal);
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// SQLite calls the shared-memory methods on the database file only; these pass them on for completeness.
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    if (Real(file)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    if (Real(file)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    FlushThen(file);
    if (Real(file)->pMethods->iVersion >= 2) Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    if (Real(file)->pMethods->iVersion < 2) return SQLITE_OK;
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (int rc = FlushThen(file); rc != SQLITE_OK) return rc;
    *out = nullptr;  // "no mapping": SQLite then reads
    if (Real(file)->pMethods->iVersion < 3) return SQLITE_OK;
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    if (Real(file)->pMethods->iVersion < 3) return SQLITE_OK;
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

const sqlite3_io_methods WAL_METHODS = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

size_t RealFileOffset() {
    return (sizeof(WalFile) + 7) & ~size_t(7);
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = RealVfs(vfs);
    // Only WAL files are wrapped; the others are the default VFS's own files in the same memory.
    if (!(flags & SQLITE_OPEN_WAL)) return real->xOpen(real, name, file, flags, outFlags);
    auto* wal = reinterpret_cast<WalFile*>(file);
    wal->base.pMethods = nullptr;
    wal->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + RealFileOffset());
    std::memset(wal->real, 0, size_t(real->szOsFile));
    int rc = real->xOpen(real, name, wal->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (wal->real->pMethods) wal->real->pMethods->xClose(wal->real);
        return rc;
    }
    wal->pending = new (std::nothrow) std::vector<char>();
    if (!wal->pending) {
        wal->real->pMethods->xClose(wal->real);
        return SQLITE_NOMEM;
    }
    wal->pendingOffset = 0;
    wal->headerWritten = wal->commitHeaderWritten = false;
    wal->base.pMethods = &WAL_METHODS;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    RealVfs(vfs)->xDlError(RealVfs(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    RealVfs(vfs)->xDlClose(RealVfs(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    return RealVfs(vfs)->xSleep(RealVfs(vfs), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

}  // namespace

const char* WalWriteVfsName() {
    static std::once_flag registered;
    static sqlite3_vfs vfs;
    static const char* name = nullptr;
    std::call_once(registered, [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real || real->iVersion < 2) return;
        vfs = sqlite3_vfs{};
        vfs.iVersion = 2;
        vfs.szOsFile = int(RealFileOffset()) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "ostrilon-wal-write";
        vfs.pAppData = real;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        if (sqlite3_vfs_register(&vfs, 0) == SQLITE_OK) name = vfs.zName;
    });
    return name;
}

}  // namespace server
