// SQLite driver: WAL, a busy time-out, statements prepared once per connection.
#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "server/storage/sql_connection.h"
#include "server/storage/sqlite_wal_vfs.h"
#include "server/storage/storage.h"

namespace server {
namespace {

// Runs SQL on one SQLite database and returns rows as optional strings. The constructor opens and
// configures the handle; Exec then looks up or prepares a statement by name, binds the parameters,
// steps through the rows and resets it for reuse. The statement cache and the handle belong to the
// object and end with it. Failures to open, prepare or step surface as StorageError.
class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // NOMUTEX leaves out SQLite's per-connection lock, so two threads must not use this object
        // at once. A null VFS name, returned when registration did not succeed, selects the
        // default VFS.
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 WalWriteVfsName());
        if (rc != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            // A failed open can still yield a handle. It is closed here because the destructor
            // does not run when a constructor throws, and the message is copied first because it
            // belongs to the handle.
            sqlite3_close(db);
            db = nullptr;
            throw StorageError("sqlite open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db, 5000);
        // A negative cache_size counts KiB, so -16384 is 16 MiB; mmap_size is in bytes, here 256
        // MiB.
        ExecScript(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
            "PRAGMA cache_size=-16384; PRAGMA mmap_size=268435456;");
    }

    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any remain.
        for (auto& [name, statement] : statements)
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    SqlDialect Dialect() const override { return SqlDialect::SQLITE; }

    SqlResult Exec(std::string_view name, std::string_view sql,
                   const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = Prepare(name, sql);
        // Binding to a statement that is still mid-run is rejected, and old bindings survive a
        // reset, hence both calls.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i)
            Bind(statement, int(i + 1), params[i]);
        SqlResult result;
        int columns = sqlite3_column_count(statement);
        while (true) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                std::string message = sqlite3_errmsg(db);
                sqlite3_reset(statement);
                throw StorageError("sqlite " + std::string(name) + ": " + message);
            }
            auto& row = result.rows.emplace_back();
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    // Text is fetched before its length, since the fetch may convert the value:
                    // integer 42 becomes "42", length 2.
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(std::string(text, size_t(sqlite3_column_bytes(statement, c))));
                }
            }
        }
        result.affected = sqlite3_changes(db);
        sqlite3_reset(statement);
        return result;
    }

    void ExecScript(std::string_view sql) override {
        char* message = nullptr;
        if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw StorageError("sqlite: " + text);
        }
    }

    // Takes the write lock up front, so waiting happens here and not at the first write.
    void Begin() override { ExecScript("BEGIN IMMEDIATE"); }

private:
    sqlite3_stmt* Prepare(std::string_view name, std::string_view sql) {
        auto found = statements.find(name);
        // A hit ignores sql, so a name must always stand for the same text.
        if (found != statements.end()) return found->second;
        std::string text(sql);
        // "$1" is a named parameter in SQLite; "?1" binds by number like PostgreSQL's "$1".
        for (char& c : text)
            if (c == '$') c = '?';
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK)
            throw StorageError("sqlite prepare " + std::string(name) + ": " + sqlite3_errmsg(db));
        statements.emplace(std::string(name), statement);
        return statement;
    }

    static void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
        if (auto* i = std::get_if<int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *i);
        } else if (auto* d = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement, index, *d);
        } else if (auto* s = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need not outlive the
            // call.
            sqlite3_bind_text(statement, index, s->data(), int(s->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement, index);
        }
    }

    // With std::equal_to<>, is_transparent lets find take a string_view without building a
    // std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, NameHash, std::equal_to<>> statements;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

}  // namespace server
