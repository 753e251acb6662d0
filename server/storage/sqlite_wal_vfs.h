// The SQLite VFS that gathers a commit's WAL writes into one write call.
#pragma once

namespace server {

/// Registers the VFS once (thread-safe) and returns its name for sqlite3_open_v2, or null when the
/// default VFS cannot carry it (then the default is used).
const char* WalWriteVfsName();

}  // namespace server
