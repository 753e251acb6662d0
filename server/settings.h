// Server settings from command-line flags, each also readable from an environment variable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Settings {
    std::string listenHost = "127.0.0.1";
    uint16_t listenPort = 8787;
    std::string db;  ///< "sqlite:PATH" or "postgres://..."; default sqlite:<data dir>/server.sqlite
    std::vector<std::string> appTokens;  ///< accepted "Corvane-Token" values
    std::string salt;                    ///< the 12-character request salt (required)
    std::string publicUrl;               ///< ends with "/"; default http://<listen>/
    std::string storeUrl;  ///< the store or download page the share pages' "Get Ostrilon" opens; may be empty
    int32_t latestBuild = 1;
    std::string configFile;  ///< remote configuration JSON; empty serves "{}"
    std::string dataDir;
    size_t threads = 0;  ///< 0: the number of cores
    std::string accessLog = "-";
    bool rateLimits = true;
    int64_t readTimeoutMs = 10000;
    int64_t idleTimeoutMs = 30000;
    size_t voteWriters = 0;     ///< 0: one for SQLite, one per I/O thread for PostgreSQL
    size_t maxConnections = 0;  ///< 0: as many as fit below the file limit
    size_t maxConnectionsPerAddress = 256;
    int64_t passwordPasses = 2;               ///< Argon2id passes
    int64_t passwordMemoryKib = 65536;        ///< Argon2id memory per hash
    int64_t sessionDays = 30;                 ///< how long a social access token is valid
    bool reusePort = false;                   ///< SO_REUSEPORT: other processes may share the port
    std::vector<std::string> trustedProxies;  ///< CIDRs whose Forwarded / X-Forwarded-For is believed
    bool help = false;
};

/// Reads flags (`--name value` or `--name=value`) over environment variables (`OSTRILON_NAME`);
/// `getenv` is injectable for tests. Returns no value and a message naming the flag on any unknown
/// flag or bad value.
std::optional<Settings> ParseSettings(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& getenv,
                                      std::string* error);

/// The usage text printed by --help.
std::string SettingsUsage();

/// The user's data folder for the server: $XDG_DATA_HOME/ostrilon or ~/.local/share/ostrilon.
std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv);

}  // namespace server
