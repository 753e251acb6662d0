// PostgreSQL driver over libpq: text parameters, statements prepared once per connection.
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "server/storage/sql_connection.h"
#include "server/storage/storage.h"

namespace server {
namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : conn(PQconnectdb(url.c_str())) {
        if (!conn || PQstatus(conn) != CONNECTION_OK) {
            std::string message = conn ? PQerrorMessage(conn) : "out of memory";
            PQfinish(conn);
            conn = nullptr;
            throw StorageError("postgres connect: " + message);
        }
        ExecScript("SET client_min_messages TO WARNING");
    }

    ~PostgresConnection() override { PQfinish(conn); }

    SqlDialect Dialect() const override { return SqlDialect::POSTGRES; }

    SqlResult Exec(std::string_view name, std::string_view sql,
                   const std::vector<SqlValue>& params) override {
        std::string statementName(name);
        if (!prepared.count(statementName)) {
            ResultPtr prep(PQprepare(conn, statementName.c_str(), std::string(sql).c_str(), 0, nullptr),
                           PQclear);
            Check(prep.get(), name);
            prepared.insert(statementName);
        }
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
            } else if (auto* d = std::get_if<double>(&params[i])) {
                texts[i] = std::to_string(*d);
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                texts[i] = *s;
            } else {
                continue;
            }
            values[i] = texts[i].c_str();
        }
        ResultPtr res(PQexecPrepared(conn, statementName.c_str(), int(params.size()), values.data(), nullptr,
                                     nullptr, 0),
                      PQclear);
        Check(res.get(), name);
        SqlResult result;
        int rows = PQntuples(res.get());
        int columns = PQnfields(res.get());
        result.rows.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            auto& row = result.rows.emplace_back();
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res.get(), r, c)) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(
                        std::string(PQgetvalue(res.get(), r, c), size_t(PQgetlength(res.get(), r, c))));
                }
            }
        }
        const char* affected = PQcmdTuples(res.get());
        result.affected = (affected && *affected) ? std::stoll(affected) : 0;
        return result;
    }

    void ExecScript(std::string_view sql) override {
        ResultPtr res(PQexec(conn, std::string(sql).c_str()), PQclear);
        Check(res.get(), "script");
    }

    void Begin() override { ExecScript("BEGIN"); }

private:
    void Check(PGresult* res, std::string_view what) {
        auto status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
        if (PQstatus(conn) == CONNECTION_BAD) {
            // A broken connection is reset so the pool's next user gets a working one.
            PQreset(conn);
            prepared.clear();
        }
        throw StorageError("postgres " + std::string(what) + ": " + message);
    }

    PGconn* conn = nullptr;
    std::unordered_set<std::string> prepared;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgresConnection(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace server
