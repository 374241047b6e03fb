/*
 * Puts a layer between SQLite and its default file system that reports every durable change to a
 * PowerLossDisk. The constructor registers the layer as the default, so databases opened without
 * naming a file system go through x_open, which wraps each file and installs the method table.
 * Writes, truncations, flushes, deletions and opens that may create a file first ask the disk's
 * step() and fail once power is off; reads, locks and shared memory go straight to the real file.
 */
#include "PowerLossVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

namespace vctest {

namespace {

// SQLite allocates this block and hands it back as a sqlite3_file pointer, so base must stay the
// first member for the cast in shim() to hold. The real file's own structure lies directly behind
// it in the same block, and path is owned here and freed on close.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    PowerLossVfs* owner;
    std::string* path;
    bool folder_sync_due;  // the default file system flushes the folder at a new journal's first flush
};

PowerLossVfs* owner_of(sqlite3_vfs* vfs) {
    return static_cast<PowerLossVfs*>(vfs->pAppData);
}
ShimFile* shim(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f);
}

int x_close(sqlite3_file* f) {
    ShimFile* s = shim(f);
    // The real file has no methods if it never opened, and then there is nothing to close. The
    // block itself belongs to SQLite, so only the path is freed.
    const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
    delete s->path;
    return rc;
}
int x_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return shim(f)->real->pMethods->xRead(shim(f)->real, out, n, at);
}
int x_write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    ShimFile* s = shim(f);
    // Asked before the real write, so that a refused change never reaches the real file and the
    // folder stays as it was at the cut.
    if (!s->owner->disk.step()) return SQLITE_IOERR_WRITE;
    const int rc = s->real->pMethods->xWrite(s->real, data, n, at);
    // SQLite opens temporary files without a name. Their writes count as steps, but there is no
    // path to record them under.
    if (rc == SQLITE_OK && !s->path->empty())
        s->owner->disk.wrote(*s->path, static_cast<std::uint64_t>(at), data, static_cast<std::size_t>(n));
    return rc;
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    ShimFile* s = shim(f);
    if (!s->owner->disk.step()) return SQLITE_IOERR_TRUNCATE;
    const int rc = s->real->pMethods->xTruncate(s->real, size);
    if (rc == SQLITE_OK && !s->path->empty()) s->owner->disk.truncated(*s->path, static_cast<std::uint64_t>(size));
    return rc;
}
// The real xSync is never called: a flush only moves the model's line between stored and
// unflushed, which also spares the cost of real ones.
int x_sync(sqlite3_file* f, int) {
    ShimFile* s = shim(f);
    if (!s->owner->disk.step()) return SQLITE_IOERR_FSYNC;
    if (!s->path->empty()) {
        s->owner->disk.synced(*s->path);
        // Without this a new journal's contents would be stored but its name would not, and
        // restore() could lose the whole file. The flag is cleared below, so it happens at the
        // first flush only.
        if (s->folder_sync_due) s->owner->disk.folder_synced();
    }
    s->folder_sync_due = false;
    return SQLITE_OK;
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return shim(f)->real->pMethods->xFileSize(shim(f)->real, size);
}
int x_lock(sqlite3_file* f, int level) {
    return shim(f)->real->pMethods->xLock(shim(f)->real, level);
}
int x_unlock(sqlite3_file* f, int level) {
    return shim(f)->real->pMethods->xUnlock(shim(f)->real, level);
}
int x_check_reserved(sqlite3_file* f, int* out) {
    return shim(f)->real->pMethods->xCheckReservedLock(shim(f)->real, out);
}
int x_file_control(sqlite3_file* f, int op, void* arg) {
    return shim(f)->real->pMethods->xFileControl(shim(f)->real, op, arg);
}
int x_sector_size(sqlite3_file* f) {
    return shim(f)->real->pMethods->xSectorSize(shim(f)->real);
}
int x_device(sqlite3_file* f) {
    return shim(f)->real->pMethods->xDeviceCharacteristics(shim(f)->real);
}
// The shared-memory index is not durable on any disk; SQLite rebuilds it after a crash.
int x_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return shim(f)->real->pMethods->xShmMap(shim(f)->real, page, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return shim(f)->real->pMethods->xShmLock(shim(f)->real, offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) {
    shim(f)->real->pMethods->xShmBarrier(shim(f)->real);
}
int x_shm_unmap(sqlite3_file* f, int remove) {
    return shim(f)->real->pMethods->xShmUnmap(shim(f)->real, remove);
}

// Version 2: no memory-mapped reads, so every read goes through x_read.
const sqlite3_io_methods kMethods = {
    2,          x_close,       x_read,           x_write,        x_truncate,    x_sync,   x_file_size,
    x_lock,     x_unlock,      x_check_reserved, x_file_control, x_sector_size, x_device, x_shm_map,
    x_shm_lock, x_shm_barrier, x_shm_unmap,      nullptr,        nullptr,
};

int x_open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    PowerLossVfs* owner = owner_of(vfs);
    ShimFile* s = shim(f);
    // SQLite calls xClose after a failed open only if the methods are set. They stay null until
    // the open has succeeded, which is why the failure paths below free the path themselves.
    s->base.pMethods = nullptr;
    // One ShimFile past the start is where the real file's structure begins; szOsFile in the
    // constructor reserves the room for it.
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    s->owner = owner;
    s->path = new std::string(name ? name : "");
    // Keeps the bits that tell the kind of file and drops the access flags, so the result can be
    // compared with a single constant.
    const int kind = flags & 0x0FFF00;
    const bool journal =
        kind == SQLITE_OPEN_WAL || kind == SQLITE_OPEN_MAIN_JOURNAL || kind == SQLITE_OPEN_SUPER_JOURNAL;
    s->folder_sync_due = (flags & SQLITE_OPEN_CREATE) && journal;
    const bool may_make = (flags & SQLITE_OPEN_CREATE) != 0;
    // An open that may create counts as a change even when the file is there already; opened()
    // then ignores a name it knows.
    if (may_make && !owner->disk.step()) {
        delete s->path;
        return SQLITE_CANTOPEN;
    }
    const int rc = owner->real->xOpen(owner->real, name, s->real, flags, out_flags);
    if (rc != SQLITE_OK) {
        delete s->path;
        return rc;
    }
    if (may_make && !s->path->empty()) owner->disk.opened(*s->path);
    s->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int x_delete(sqlite3_vfs* vfs, const char* name, int sync_folder) {
    PowerLossVfs* owner = owner_of(vfs);
    if (!owner->disk.step()) return SQLITE_IOERR_DELETE;
    // The real deletion is told not to flush the folder, since that flush is only modelled. The
    // removal must be reported before it, or the stored names would still include the file.
    const int rc = owner->real->xDelete(owner->real, name, 0);
    if (rc == SQLITE_OK) {
        owner->disk.removed(name);
        if (sync_folder) owner->disk.folder_synced();
    }
    return rc;
}
// From here on calls are forwarded unchanged. Each passes the real file system's own pointer,
// because its functions would not find their data in this one.
int x_access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return owner_of(vfs)->real->xAccess(owner_of(vfs)->real, name, flags, out);
}
int x_full_pathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return owner_of(vfs)->real->xFullPathname(owner_of(vfs)->real, name, n, out);
}
void* x_dl_open(sqlite3_vfs* vfs, const char* name) {
    return owner_of(vfs)->real->xDlOpen(owner_of(vfs)->real, name);
}
void x_dl_error(sqlite3_vfs* vfs, int n, char* out) {
    owner_of(vfs)->real->xDlError(owner_of(vfs)->real, n, out);
}
void (*x_dl_sym(sqlite3_vfs* vfs, void* h, const char* sym))(void) {
    return owner_of(vfs)->real->xDlSym(owner_of(vfs)->real, h, sym);
}
void x_dl_close(sqlite3_vfs* vfs, void* h) {
    owner_of(vfs)->real->xDlClose(owner_of(vfs)->real, h);
}
int x_randomness(sqlite3_vfs* vfs, int n, char* out) {
    return owner_of(vfs)->real->xRandomness(owner_of(vfs)->real, n, out);
}
int x_sleep(sqlite3_vfs* vfs, int us) {
    return owner_of(vfs)->real->xSleep(owner_of(vfs)->real, us);
}
int x_current_time(sqlite3_vfs* vfs, double* out) {
    return owner_of(vfs)->real->xCurrentTime(owner_of(vfs)->real, out);
}
int x_last_error(sqlite3_vfs* vfs, int n, char* out) {
    return owner_of(vfs)->real->xGetLastError(owner_of(vfs)->real, n, out);
}
int x_current_time64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return owner_of(vfs)->real->xCurrentTimeInt64(owner_of(vfs)->real, out);
}

}  // namespace

PowerLossVfs::PowerLossVfs(PowerLossDisk& d) : disk(d) {
    // Looked up before registering, while the default is still the one to wrap; afterwards the
    // same call would return this layer and it would forward to itself.
    real = sqlite3_vfs_find(nullptr);
    vfs_ = new sqlite3_vfs{};
    // Version 2 is what tells SQLite that xCurrentTimeInt64 is present.
    vfs_->iVersion = 2;
    vfs_->szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    vfs_->mxPathname = real->mxPathname;
    vfs_->zName = "vigilcity-power-loss";
    vfs_->pAppData = this;
    vfs_->xOpen = x_open;
    vfs_->xDelete = x_delete;
    vfs_->xAccess = x_access;
    vfs_->xFullPathname = x_full_pathname;
    vfs_->xDlOpen = x_dl_open;
    vfs_->xDlError = x_dl_error;
    vfs_->xDlSym = x_dl_sym;
    vfs_->xDlClose = x_dl_close;
    vfs_->xRandomness = x_randomness;
    vfs_->xSleep = x_sleep;
    vfs_->xCurrentTime = x_current_time;
    vfs_->xGetLastError = x_last_error;
    vfs_->xCurrentTimeInt64 = x_current_time64;
    sqlite3_vfs_register(vfs_, 1);
}

// Connections opened through this layer must be closed by now, as they keep using the structure
// freed here. The previous default is put back, so later databases open without the model.
PowerLossVfs::~PowerLossVfs() {
    sqlite3_vfs_unregister(vfs_);
    sqlite3_vfs_register(real, 1);
    delete vfs_;
}

}  // namespace vctest
