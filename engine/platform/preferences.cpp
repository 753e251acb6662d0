// The preferences store on SQLite: WAL journal, prepared statements, typed rows, write-through sets.
#include "engine/platform/preferences.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"

namespace engine {

namespace {

constexpr const char* TAG = "Preferences";
constexpr const char* IN_MEMORY = ":memory:";
// How long a statement waits for a lock held by another connection before it fails with
// SQLITE_BUSY.
constexpr int BUSY_TIMEOUT_MS = 2000;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. A float 2.0 stays REAL instead of turning into an integer, and the getters' storage
// checks rely on that. With a WAL journal, synchronous NORMAL keeps commits through a killed
// process, though a power cut can lose the latest ones.
constexpr const char* SCHEMA =
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
constexpr const char* SELECT_SQL = "SELECT type, value FROM preferences WHERE key = ?1";
// The conflict clause replaces the type together with the value, so setting "a" as an int and then
// as a string leaves one row, of type STRING.
constexpr const char* UPSERT_SQL =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM preferences";

// Resets a statement and its bindings however the caller leaves, so the next use starts clean.
struct ResetOnExit {
    // Declare the guard before the first bind. Its destructor runs after the return value is
    // built, so results must be copied out of the row and error texts read before the scope ends.
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Binds parameter 1, which is the key in each statement that takes one. The length is passed
// explicitly because a string_view need not end in a zero byte, and SQLITE_TRANSIENT makes SQLite
// take its own copy.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// SQLite reads little or nothing of a file when it opens it, so a successful open proves nothing
// yet. The count gives exactly one row even for an empty table, while a missing table already
// fails in the prepare. Finalizing the null statement left by a failed prepare does nothing.
bool CanRead(sqlite3* database) {
    sqlite3_stmt* probe = nullptr;
    const bool read =
        sqlite3_prepare_v2(database, "SELECT count(*) FROM preferences", -1, &probe, nullptr) == SQLITE_OK &&
        sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    return read;
}

// Hands out the owning pointer itself, so Default can fill it and SetDefaultForTests can replace
// it. It starts out null, which Default takes as "not opened yet".
std::unique_ptr<Preferences>& DefaultStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

Preferences::Preferences(sqlite3* openDatabase, std::string where)
    : database(openDatabase), location(std::move(where)) {}

// Statements go before the connection they belong to. SQLite ignores null in both calls, so this
// also cleans up a store whose set-up stopped halfway or one that has no database at all.
Preferences::~Preferences() {
    for (sqlite3_stmt* statement : {selectStatement, upsertStatement, deleteStatement, deleteAllStatement}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(database);
}

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    return OpenFile(file, nullptr);
}

std::unique_ptr<Preferences> Preferences::OpenFile(const std::filesystem::path& file, int* failure) {
    // A bare name such as "a.db" has no parent path and needs no folder. Folders that already
    // exist are not an error here.
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            Log::Error(TAG, "cannot create the folder of " + file.string() + ": " + error.message());
            if (failure) *failure = SQLITE_CANTOPEN;
            return nullptr;
        }
    }
    return OpenDatabase(file.string(), failure);
}

// Every failure path returns through the store's destructor, which closes the handle. The error
// code and message are therefore read while the store is still alive. A null handle means SQLite
// could not even allocate the connection, so there is nothing to ask for a message.
std::unique_ptr<Preferences> Preferences::OpenDatabase(const std::string& where, int* failure) {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(where.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle owns the connection even when opening failed, so it is handed over before checking.
    std::unique_ptr<Preferences> store(new Preferences(handle, where));
    if (opened != SQLITE_OK || !store->Configure()) {
        if (failure) *failure = handle ? sqlite3_errcode(handle) : SQLITE_NOMEM;
        Log::Error(TAG, "cannot open " + where + ": " + (handle ? sqlite3_errmsg(handle) : "out of memory"));
        return nullptr;
    }
    return store;
}

std::unique_ptr<Preferences> Preferences::OpenReadOnly(const std::filesystem::path& file) {
    // A URI path must not carry its own query or fragment marks.
    std::string path;
    // Percent-encodes the marks with a meaning in a URI: "/a#1.db" becomes "/a%231.db". The
    // percent sign is escaped too, or a folder really named "%20" would be decoded to a space. The
    // buffer holds the percent sign, two hex digits and the closing zero.
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            path += escaped;
        } else {
            path += c;
        }
    }
    // The ordinary read-only mode comes first because it still respects locks and the WAL. The
    // immutable mode skips both, so it reads the main file alone and is left for when the first
    // cannot work. A failed attempt is closed at the end of its round, before the next one opens.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* handle = nullptr;
        const std::string uri = "file:" + path + "?" + mode;
        const int opened =
            sqlite3_open_v2(uri.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<Preferences> store(new Preferences(handle, file.string()));
        // Set by hand because SQLite still prepares the upsert and delete statements on a
        // read-only connection. They fail only when stepped, and Finish uses this flag to keep
        // that quiet.
        store->readOnly = true;
        // A first read shows whether the file can really be read this way.
        if (opened == SQLITE_OK && CanRead(handle) && store->PrepareStatements()) return store;
    }
    return nullptr;
}

// Order matters: the timeout comes before the first access to the file, and the schema before
// PrepareStatements, which cannot compile against a missing table. A false return leaves the cause
// on the connection for OpenDatabase to read.
bool Preferences::Configure() {
    sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);
    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA journal_mode = WAL", -1, &journal, nullptr) != SQLITE_OK) {
        return false;
    }
    const bool stepped = sqlite3_step(journal) == SQLITE_ROW;
    const unsigned char* modeText = stepped ? sqlite3_column_text(journal, 0) : nullptr;
    const std::string mode = modeText ? reinterpret_cast<const char*>(modeText) : "";
    sqlite3_finalize(journal);
    if (!stepped) return false;
    if (mode != "wal" && location != IN_MEMORY) {
        Log::Warning(TAG, location + " runs in journal mode " + mode + " rather than WAL");
    }
    // sqlite3_exec runs both statements of the schema; a prepare would compile only the first.
    if (sqlite3_exec(database, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return PrepareStatements();
}

// Each statement goes straight into its member, so after a failure the destructor still finalizes
// those already prepared. The persistent flag tells SQLite that they will be kept and reused for a
// long time.
bool Preferences::PrepareStatements() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{SELECT_SQL, &selectStatement},
                                                                 {UPSERT_SQL, &upsertStatement},
                                                                 {DELETE_SQL, &deleteStatement},
                                                                 {DELETE_ALL_SQL, &deleteAllStatement}};
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// Tries, in order, the normal file, then either a fresh file or a read-only open depending on the
// failure, and last a store in memory. The result is kept, so a later call does not retry the
// file.
Preferences& Preferences::Default() {
    std::unique_ptr<Preferences>& store = DefaultStore();
    if (store) return *store;
    const std::filesystem::path file = Folders::DataFolder() / "preferences.db";
    int failure = SQLITE_OK;
    store = OpenFile(file, &failure);
    if (store) return *store;
    std::error_code error;
    const bool present = std::filesystem::is_regular_file(file, error);
    // The low byte is SQLite's primary code, with any extended detail above it: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int kind = failure & 0xff;
    if (present && (kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT)) {
        // Not a database any more: keep it for a person to look at and start afresh, instead of living in
        // memory on every run from now on.
        if (auto aside = MoveFileAside(file)) {
            // The companions follow the old file under its new name. A leftover WAL would
            // otherwise lie beside the fresh database under the name SQLite looks for. Errors go
            // into the error code, so a failed rename does not stop the fresh start.
            for (const char* companion : {"-wal", "-shm"}) {
                std::filesystem::path extra = file.string() + companion;
                if (std::filesystem::exists(extra, error))
                    std::filesystem::rename(extra, aside->string() + companion, error);
            }
            Log::Error(TAG, file.string() + " is not a preferences database; it was kept as " +
                                aside->string() + " and a fresh store started");
            store = OpenFile(file, nullptr);
            if (store) return *store;
        }
    } else if (present) {
        store = OpenReadOnly(file);
        if (store) {
            Log::Warning(TAG,
                         file.string() +
                             " cannot be written: the saved preferences are read, but nothing will be saved");
            return *store;
        }
    }
    Log::Error(TAG, "preferences will not be kept after this run");
    store = OpenDatabase(IN_MEMORY);
    // Only running out of memory gets here; a store with no database keeps the contract (sets fail).
    if (!store) store.reset(new Preferences(nullptr, IN_MEMORY));
    return *store;
}

// The old store is destroyed here, which closes its connection, so references taken from Default
// before this call must not be used afterwards.
void Preferences::SetDefaultForTests(std::unique_ptr<Preferences> store) {
    DefaultStore() = std::move(store);
}

// Steps a fully bound statement once. No transaction is opened around it, so SQLITE_DONE means
// that the change is committed. It also comes back when a delete matched no row, so deleting a
// missing key succeeds. The caller's guard resets the statement only after the error text has been
// read.
bool Preferences::Finish(sqlite3_stmt* statement, std::string_view key, const char* what) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) return true;
    if (readOnly) return false;  // said once, when the store opened
    Log::Error(TAG, std::string("cannot ") + what + " \"" + std::string(key) + "\" in " + location + ": " +
                        sqlite3_errmsg(database));
    return false;
}

// The setters differ only in the type tag and in how they bind parameter 3, so bindValue does that
// part and returns SQLite's result code. A missing statement means a store without a database, and
// the set simply fails.
template <typename BindValue>
bool Preferences::Write(std::string_view key, ValueType type, BindValue&& bindValue) {
    if (!upsertStatement) return false;
    ResetOnExit reset{upsertStatement};
    if (BindKey(upsertStatement, key) != SQLITE_OK ||
        sqlite3_bind_int(upsertStatement, 2, static_cast<int>(type)) != SQLITE_OK ||
        bindValue(upsertStatement) != SQLITE_OK) {
        Log::Error(TAG, "cannot bind \"" + std::string(key) + "\": " + sqlite3_errmsg(database));
        return false;
    }
    return Finish(upsertStatement, key, "set");
}

// The row is valid only while `use` runs, so `use` must return a value of its own and no pointer
// into the row. All calls to it must give the same type, since the return type is deduced; for
// that reason too, this definition stands before the getters. A read error is logged and then
// treated like a missing key.
template <typename Use>
auto Preferences::Lookup(std::string_view key, Use&& use) const {
    if (!selectStatement) return use(nullptr);
    ResetOnExit reset{selectStatement};
    if (BindKey(selectStatement, key) != SQLITE_OK) return use(nullptr);
    const int result = sqlite3_step(selectStatement);
    if (result == SQLITE_ROW) return use(selectStatement);
    if (result != SQLITE_DONE) {
        Log::Error(TAG, "cannot read \"" + std::string(key) + "\" from " + location + ": " +
                            sqlite3_errmsg(database));
    }
    return use(nullptr);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return Write(key, ValueType::INT, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

// SQLite stores a NaN as NULL, so GetFloat later finds the wrong storage class and returns its
// fallback.
bool Preferences::SetFloat(std::string_view key, float value) {
    return Write(key, ValueType::FLOAT,
                 [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Write(key, ValueType::STRING, [value](sqlite3_stmt* s) {
        return sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    });
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Lookup(key, [fallback](sqlite3_stmt* row) {
        // Both the type tag and the actual storage class must match, so a row altered by other
        // means gives the fallback instead of a silent conversion.
        if (!row || sqlite3_column_int(row, 0) != static_cast<int>(ValueType::INT)) return fallback;
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        // SQLite integers have 64 bits. A stored 2147483648 is one above the largest 32-bit int
        // and gives the fallback instead of wrapping to a negative number.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return fallback;
        return static_cast<int>(value);
    });
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Lookup(key, [fallback](sqlite3_stmt* row) {
        if (!row) return fallback;
        const int type = sqlite3_column_int(row, 0);
        const int storage = sqlite3_column_type(row, 1);
        const bool isFloat = type == static_cast<int>(ValueType::FLOAT) && storage == SQLITE_FLOAT;
        const bool isInt = type == static_cast<int>(ValueType::INT) && storage == SQLITE_INTEGER;
        // The column is read as a double in both cases, so a stored int 3 comes back as 3.0f. Ints
        // beyond 24 bits can lose their lowest digits in the float.
        return isFloat || isInt ? static_cast<float>(sqlite3_column_double(row, 1)) : fallback;
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Lookup(key, [fallback](sqlite3_stmt* row) {
        if (!row || sqlite3_column_int(row, 0) != static_cast<int>(ValueType::STRING) ||
            sqlite3_column_type(row, 1) != SQLITE_TEXT) {
            return std::string(fallback);
        }
        // The text is fetched before its byte count, the order SQLite asks for, so that the count
        // belongs to the UTF-8 form. Using the count keeps zero bytes inside the string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        if (!text) return std::string();
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
}

// Looks only for the row: a key stored with any type counts, even where a typed getter would give
// its fallback.
bool Preferences::HasKey(std::string_view key) const {
    return Lookup(key, [](sqlite3_stmt* row) { return row != nullptr; });
}

bool Preferences::DeleteKey(std::string_view key) {
    if (!deleteStatement) return false;
    ResetOnExit reset{deleteStatement};
    if (BindKey(deleteStatement, key) != SQLITE_OK) return false;
    return Finish(deleteStatement, key, "delete");
}

bool Preferences::DeleteAll() {
    if (!deleteAllStatement) return false;
    ResetOnExit reset{deleteAllStatement};
    // No key is bound here; the "*" only fills the key's place in an error message.
    return Finish(deleteAllStatement, "*", "delete");
}

}  // namespace engine
