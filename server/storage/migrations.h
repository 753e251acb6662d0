// Versioned schema migrations, applied in order at start-up.
#pragma once

#include "server/storage/sql_connection.h"

namespace server {

/// Applies every migration newer than the database's version, each in its own transaction, and
/// returns the resulting version. PostgreSQL takes an advisory lock so several servers may start at once.
int ApplyMigrations(SqlConnection& connection);

}  // namespace server
