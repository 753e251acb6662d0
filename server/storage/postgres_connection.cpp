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
        LeavePipeline();
        std::string statementName = PrepareOnce(name, sql);
        Texts texts(params);
        ResultPtr res(PQexecPrepared(conn, statementName.c_str(), int(params.size()), texts.values.data(),
                                     nullptr, nullptr, 0),
                      PQclear);
        Check(res.get(), name);
        return ToResult(res.get());
    }

    void Send(std::string_view name, std::string_view sql, const std::vector<SqlValue>& params) override {
        if (PQpipelineStatus(conn) == PQ_PIPELINE_OFF) {
            PrepareOnce(name, sql);
            if (PQenterPipelineMode(conn) != 1) Fail("pipeline");
        } else if (!prepared.count(std::string(name))) {
            throw StorageError("postgres " + std::string(name) + ": not prepared before pipelining");
        }
        Texts texts(params);
        // Each statement with its own sync point: it commits on its own, and a failing one ends
        // only its own transaction, not the ones sent after it.
        if (PQsendQueryPrepared(conn, std::string(name).c_str(), int(params.size()), texts.values.data(),
                                nullptr, nullptr, 0) != 1 ||
            PQpipelineSync(conn) != 1)
            Fail(name);
        ++pending;
    }

    SqlResult Receive() override {
        if (lost > 0) {
            --lost;
            throw StorageError("postgres: the connection broke with this statement under way");
        }
        if (pending == 0) throw StorageError("postgres: nothing sent to receive");
        --pending;
        // The statement's result, the end of its results, then its sync point.
        ResultPtr res(PQgetResult(conn), PQclear);
        if (!res) Fail("pipeline");
        for (PGresult* extra = PQgetResult(conn); extra; extra = PQgetResult(conn))
            PQclear(extra);
        ResultPtr sync(PQgetResult(conn), PQclear);
        if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) Fail("pipeline sync");
        Check(res.get(), "pipelined statement");
        return ToResult(res.get());
    }

    void ExecScript(std::string_view sql) override {
        LeavePipeline();
        ResultPtr res(PQexec(conn, std::string(sql).c_str()), PQclear);
        Check(res.get(), "script");
    }

    void Begin() override { ExecScript("BEGIN"); }

private:
    // Parameters as text, the form every statement here takes.
    struct Texts {
        std::vector<std::string> texts;
        std::vector<const char*> values;
        explicit Texts(const std::vector<SqlValue>& params)
            : texts(params.size()), values(params.size(), nullptr) {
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
        }
    };

    std::string PrepareOnce(std::string_view name, std::string_view sql) {
        std::string statementName(name);
        if (!prepared.count(statementName)) {
            ResultPtr prep(PQprepare(conn, statementName.c_str(), std::string(sql).c_str(), 0, nullptr),
                           PQclear);
            Check(prep.get(), name);
            prepared.insert(statementName);
        }
        return statementName;
    }

    static SqlResult ToResult(PGresult* res) {
        SqlResult result;
        int rows = PQntuples(res);
        int columns = PQnfields(res);
        result.rows.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            auto& row = result.rows.emplace_back();
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c)) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(std::string(PQgetvalue(res, r, c), size_t(PQgetlength(res, r, c))));
                }
            }
        }
        const char* affected = PQcmdTuples(res);
        result.affected = (affected && *affected) ? std::stoll(affected) : 0;
        return result;
    }

    // Back to one statement at a time; only once every sent statement has been received.
    void LeavePipeline() {
        if (PQpipelineStatus(conn) == PQ_PIPELINE_OFF) return;
        if (pending > 0) throw StorageError("postgres: statements still under way in the pipeline");
        if (PQexitPipelineMode(conn) != 1) Fail("pipeline");
    }

    // A failure of the connection itself: every statement under way is lost with it.
    [[noreturn]] void Fail(std::string_view what) {
        std::string message = PQerrorMessage(conn);
        if (PQstatus(conn) == CONNECTION_BAD || PQpipelineStatus(conn) != PQ_PIPELINE_OFF) Reset();
        throw StorageError("postgres " + std::string(what) + ": " + message);
    }

    void Check(PGresult* res, std::string_view what) {
        auto status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
        // A broken connection is reset so the pool's next user gets a working one.
        if (PQstatus(conn) == CONNECTION_BAD) Reset();
        // 40001 serialization_failure, 40P01 deadlock_detected: the caller may run it again.
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        if (state && (std::string_view(state) == "40001" || std::string_view(state) == "40P01"))
            throw StorageConflict("postgres " + std::string(what) + ": " + message);
        throw StorageError("postgres " + std::string(what) + ": " + message);
    }

    // A new connection, out of pipeline mode; the statements under way are lost with the old one.
    void Reset() {
        PQreset(conn);
        prepared.clear();
        lost += pending;
        pending = 0;
    }

    PGconn* conn = nullptr;
    std::unordered_set<std::string> prepared;
    size_t pending = 0;  ///< statements sent and not yet received
    size_t lost = 0;     ///< statements under way when the connection broke, not yet received
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgresConnection(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace server
