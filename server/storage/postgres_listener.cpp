// A PostgreSQL connection that LISTENs for the changes other servers announce.
#include <libpq-fe.h>
#include <poll.h>

#include <memory>
#include <string>

#include "server/storage/sql_connection.h"
#include "server/storage/storage.h"

namespace server {
namespace {

class PostgresListener final : public ChangeListener {
public:
    PostgresListener(const std::string& url, const std::string& channel) : conn(PQconnectdb(url.c_str())) {
        try {
            if (!conn || PQstatus(conn) != CONNECTION_OK) Fail("connect");
            // The channel also names the connection in pg_stat_activity (where the tests find it).
            Run("SET application_name TO " + Quoted(channel, PQescapeLiteral));
            Run("LISTEN " + Quoted(channel, PQescapeIdentifier));
        } catch (...) {
            PQfinish(conn);
            throw;
        }
    }
    ~PostgresListener() override { PQfinish(conn); }

    std::vector<std::string> Wait(std::chrono::milliseconds timeout) override {
        std::vector<std::string> payloads = Take();
        if (!payloads.empty()) return payloads;
        pollfd fd{PQsocket(conn), POLLIN, 0};
        if (fd.fd < 0) Fail("socket");
        int ready = ::poll(&fd, 1, int(timeout.count()));
        if (ready < 0) return payloads;  // a signal: the caller waits again
        if (ready > 0 && PQconsumeInput(conn) != 1) Fail("read");
        if (PQstatus(conn) != CONNECTION_OK) Fail("read");
        return Take();
    }

private:
    std::vector<std::string> Take() {
        std::vector<std::string> payloads;
        while (PGnotify* note = PQnotifies(conn)) {
            payloads.emplace_back(note->extra ? note->extra : "");
            PQfreemem(note);
        }
        return payloads;
    }

    std::string Quoted(const std::string& text, char* (*escape)(PGconn*, const char*, size_t)) {
        char* quoted = escape(conn, text.c_str(), text.size());
        if (!quoted) Fail("quote");
        std::string out = quoted;
        PQfreemem(quoted);
        return out;
    }

    void Run(const std::string& sql) {
        PGresult* res = PQexec(conn, sql.c_str());
        bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
        PQclear(res);
        if (!ok) Fail(sql);
    }

    [[noreturn]] void Fail(const std::string& what) {
        std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        throw StorageError("postgres listen " + what + ": " + message);
    }

    PGconn* conn = nullptr;
};

}  // namespace

std::unique_ptr<ChangeListener> OpenPostgresListener(const std::string& url, const std::string& channel) {
    return std::make_unique<PostgresListener>(url, channel);
}

}  // namespace server
