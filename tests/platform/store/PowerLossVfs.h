#pragma once
// An SQLite file system over the default one that tells a PowerLossDisk every change and asks it
// first: once its power is off, writes, truncations, flushes and deletions fail with an I/O
// error. Flushes are only noted, never made (the model decides what a power loss keeps), which
// also keeps hundreds of runs fast. While it lives it is SQLite's default file system, so the
// store under test uses it unchanged.
#include "PowerLossDisk.h"

struct sqlite3_vfs;

namespace vctest {

class PowerLossVfs {
public:
    explicit PowerLossVfs(PowerLossDisk& disk);
    ~PowerLossVfs();
    PowerLossVfs(const PowerLossVfs&) = delete;
    PowerLossVfs& operator=(const PowerLossVfs&) = delete;

    PowerLossDisk& disk;
    sqlite3_vfs* real = nullptr;

private:
    sqlite3_vfs* vfs_ = nullptr;
};

}  // namespace vctest
