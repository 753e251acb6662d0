// Typed key/value preferences (int, float, string) kept in an SQLite file and written through on every set.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One store per file; main thread only. Every Set/Delete is committed before it returns, so a value
/// survives the process being killed right after. Keys are any text; values are never logged.
/// Reading a key stored with another type gives the fallback, except that GetFloat converts an int.
class Preferences {
public:
    /// Opens or creates the store at `file` (parent folders too). nullptr, with an Error logged, when
    /// the file cannot be opened or is not a preferences database.
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);

    /// The process-wide store, DataFolder()/"preferences.db", opened on first use. A file that is not a
    /// database is renamed aside (MoveFileAside) and a fresh store starts in its place, with an Error that
    /// names where the old one went. A file that can be read but not written (a read-only data folder)
    /// is opened read-only: the saved values show, sets fail quietly, and one Warning says that nothing
    /// will be saved. Otherwise an Error is logged and a store in memory stands in, so this always
    /// returns a store. The reference stays valid until SetDefaultForTests.
    static Preferences& Default();
    /// Replaces the default store; nullptr makes the next Default() open the file again.
    static void SetDefaultForTests(std::unique_ptr<Preferences> store);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// Setters and deleters return false, with an Error logged, when the database refused the change
    /// (without one on a read-only store, which said so when it opened).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Nothing to do: values are written through. Kept for callers that mark a point of saving.
    void Save() {}

    /// The file this store lives in; ":memory:" for the stand-in store.
    const std::string& Location() const { return location; }
    /// True when the file could only be opened for reading.
    bool IsReadOnly() const { return readOnly; }

private:
    enum class ValueType { INT = 1, FLOAT = 2, STRING = 3 };

    Preferences(sqlite3* openDatabase, std::string where);
    // `failure` receives SQLite's result code when opening fails.
    static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file, int* failure);
    static std::unique_ptr<Preferences> OpenDatabase(const std::string& where, int* failure = nullptr);
    // Read-only, through a URI: first sharing the WAL, then as an immutable file (no -wal or -shm needed).
    static std::unique_ptr<Preferences> OpenReadOnly(const std::filesystem::path& file);
    bool Configure();
    bool PrepareStatements();
    // Binds the key and type, lets `bindValue` bind the value, and runs the upsert.
    template <typename BindValue>
    bool Write(std::string_view key, ValueType type, BindValue&& bindValue);
    // Runs the lookup and returns use(row) or use(nullptr) for a missing key; resets the statement.
    template <typename Use>
    auto Lookup(std::string_view key, Use&& use) const;
    bool Finish(sqlite3_stmt* statement, std::string_view key, const char* what);

    sqlite3* database = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::string location;
    bool readOnly = false;
};

}  // namespace engine
