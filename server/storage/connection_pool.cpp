// The blocking connection pool shared by both drivers.
#include "server/storage/sql_connection.h"

#include "server/storage/storage.h"

namespace server {

// Hands out database connections one at a time: Acquire takes an idle one or blocks, and the
// returned Lease gives it back when destroyed; the base Send and Receive throw unless a driver
// overrides them.
void SqlConnection::Send(std::string_view, std::string_view, const std::vector<SqlValue>&) {
    throw StorageError("this database does not pipeline statements");
}

SqlResult SqlConnection::Receive() {
    throw StorageError("this database does not pipeline statements");
}

ConnectionPool::ConnectionPool(std::vector<std::unique_ptr<SqlConnection>> connections)
    : idle(std::move(connections)), dialect(idle.empty() ? SqlDialect::SQLITE : idle.front()->Dialect()) {}

ConnectionPool::Lease::Lease(ConnectionPool& owner, std::unique_ptr<SqlConnection> held)
    : pool(owner), connection(std::move(held)) {}

// The pool must outlive its leases, as the destructor locks the pool's mutex.
ConnectionPool::Lease::~Lease() {
    std::lock_guard lock(pool.mutex);
    pool.idle.push_back(std::move(connection));
    pool.available.notify_one();
}

std::unique_ptr<ConnectionPool::Lease> ConnectionPool::Acquire() {
    std::unique_lock lock(mutex);
    // Waits without a time limit; the predicate guards against spurious wakeups.
    available.wait(lock, [this] { return !idle.empty(); });
    auto connection = std::move(idle.back());
    idle.pop_back();
    return std::make_unique<Lease>(*this, std::move(connection));
}

}  // namespace server
