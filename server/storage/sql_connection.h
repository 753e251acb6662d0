// A small SQL connection contract that the SQLite and PostgreSQL drivers implement, and their pool.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

class ChangeListener;

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

struct SqlResult {
    std::vector<std::vector<std::optional<std::string>>> rows;  ///< every column as text
    int64_t affected = 0;
};

enum class SqlDialect { SQLITE, POSTGRES };

/// One connection; used by one thread at a time (the pool hands it out). Errors throw StorageError.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    /// Runs a statement written with $1, $2, ... placeholders, prepared once per connection under `name`.
    virtual SqlResult Exec(std::string_view name, std::string_view sql,
                           const std::vector<SqlValue>& params) = 0;
    /// Pipelining (PostgreSQL only): `Send` queues a prepared statement, each in a transaction of
    /// its own, and returns without waiting; `Receive` waits for the oldest sent statement's result.
    /// `Exec` and `ExecScript` may be used again once every sent statement has been received.
    virtual void Send(std::string_view name, std::string_view sql, const std::vector<SqlValue>& params);
    virtual SqlResult Receive();
    /// Runs text of one or more statements without parameters.
    virtual void ExecScript(std::string_view sql) = 0;
    /// Opens a write transaction (SQLite: BEGIN IMMEDIATE).
    virtual void Begin() = 0;
    void Commit() { ExecScript("COMMIT"); }
    void Rollback() { ExecScript("ROLLBACK"); }
};

/// A fixed set of connections; `Acquire` blocks until one is free. Thread-safe.
class ConnectionPool {
public:
    explicit ConnectionPool(std::vector<std::unique_ptr<SqlConnection>> connections);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
        Lease(Lease&&) = delete;
        ~Lease();
        SqlConnection* operator->() const { return connection.get(); }
        SqlConnection& operator*() const { return *connection; }

    private:
        ConnectionPool& pool;
        std::unique_ptr<SqlConnection> connection;
    };

    std::unique_ptr<Lease> Acquire();
    SqlDialect Dialect() const { return dialect; }

private:
    std::mutex mutex;
    std::condition_variable available;
    std::vector<std::unique_ptr<SqlConnection>> idle;
    SqlDialect dialect;
};

std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::string& path);
std::unique_ptr<SqlConnection> OpenPostgresConnection(const std::string& url);
/// A connection of its own that LISTENs on `channel` (a plain identifier).
std::unique_ptr<ChangeListener> OpenPostgresListener(const std::string& url, const std::string& channel);

}  // namespace server
