// Flag and environment parsing for ostrilon-server: one table names each setting, its variable, its
// help line and how its value is read.
#include "server/settings.h"

#include <charconv>
#include <thread>

#include "formats/request_hash.h"
#include "server/client_address.h"

namespace server {
namespace {

// Turns environment variables and command-line arguments into one Settings value, or into an error
// message for the first bad entry. Each FLAGS row holds a reader function; ParseSettings runs it
// for variables first and for arguments afterwards, so a flag overwrites a single-valued field. A
// reader checks the text and fills its field, or leaves a reason in `why` and returns false, and
// the caller adds the name and value. Required values and defaults come after both passes, because
// an empty or zero field marks a setting as not given.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is refused
    // only because `end` falls short of the text's end. It skips no spaces and takes no plus sign:
    // " 8" and "+8" fail too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    // Written only on success, so a failed parse leaves the caller's variable as it was.
    out = value;
    return true;
}

/// Reads one value into the settings; false and a reason in `why` when it is bad. `fromEnv` tells a
/// variable (which may hold a comma-separated list) from a flag.
using Apply = bool (*)(Settings& s, const std::string& value, bool fromEnv, std::string& why);

// One row of the table. `name` has no leading dashes, since ParseSettings strips them before the
// lookup.
struct Flag {
    const char* name;
    const char* env;
    const char* help;
    Apply apply;
};

// The field and its bounds are template arguments, so each use becomes a plain function that fits
// the Apply pointer. LOW and HIGH must fit the field's type.
template <auto Member, int64_t LOW, int64_t HIGH>
bool IntSetting(Settings& s, const std::string& value, bool, std::string& why) {
    int64_t number = 0;
    if (!ParseInt(value, LOW, HIGH, number))
        return why = "expected " + std::to_string(LOW) + " to " + std::to_string(HIGH), false;
    // The cast narrows without a check of its own; the range test above is what keeps the value
    // intact, as INT32_MAX does for the int32_t latestBuild.
    s.*Member = static_cast<std::remove_reference_t<decltype(s.*Member)>>(number);
    return true;
}

bool Listen(Settings& s, const std::string& value, bool, std::string& why) {
    int64_t port = 0;
    // The last colon separates the port, so an IPv6 host keeps its own colons: "[::1]:8787" gives
    // "[::1]" and 8787. A colon at position 0 means there is no host and is refused.
    size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 0, 65535, port))
        return why = "expected HOST:PORT", false;
    s.listenHost = value.substr(0, colon);
    // Brackets only delimit an IPv6 address in HOST:PORT, so the stored host is the bare "::1".
    if (s.listenHost.size() > 2 && s.listenHost.front() == '[' && s.listenHost.back() == ']')
        s.listenHost = s.listenHost.substr(1, s.listenHost.size() - 2);
    s.listenPort = uint16_t(port);
    return true;
}

bool Database(Settings& s, const std::string& value, bool, std::string& why) {
    // rfind with position 0 can match only at the start, which makes it a prefix test. What
    // follows the prefix is not examined here.
    if (value.rfind("sqlite:", 0) != 0 && value.rfind("postgres://", 0) != 0 &&
        value.rfind("postgresql://", 0) != 0)
        return why = "expected sqlite:PATH or postgres://...", false;
    s.db = value;
    return true;
}

// Splits at commas only for a variable: "a,b" from the environment is two tokens, from a flag a
// single token containing a comma. Tokens are appended, which is what makes the flag repeatable.
bool AppToken(Settings& s, const std::string& value, bool fromEnv, std::string& why) {
    size_t start = 0;
    while (true) {
        size_t comma = fromEnv ? value.find(',', start) : std::string::npos;
        std::string token =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Also catches a leading, doubled or trailing comma: in "a," the second round starts at
        // the end of the text and yields an empty token. Tokens already appended do not matter
        // then, as ParseSettings discards the settings on failure.
        if (token.empty()) return why = "empty token", false;
        s.appTokens.push_back(token);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool Salt(Settings& s, const std::string& value, bool, std::string& why) {
    // size() counts bytes, so a character outside ASCII takes up more than one place.
    if (value.size() != formats::REQUEST_SALT_LENGTH) return why = "the salt must have 12 characters", false;
    s.salt = value;
    return true;
}

bool PublicUrl(Settings& s, const std::string& value, bool, std::string& why) {
    // back() needs a non-empty string; the prefix tests come first and have already turned an
    // empty value away.
    if ((value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) || value.back() != '/')
        return why = "expected an http(s) address ending in /", false;
    s.publicUrl = value;
    return true;
}

bool StoreUrl(Settings& s, const std::string& value, bool, std::string& why) {
    if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
        return why = "expected an http(s) address", false;
    s.storeUrl = value;
    return true;
}

// Refuses empty text because emptiness has a meaning of its own later: an empty dataDir is
// replaced by the default folder.
template <auto Member>
bool NonEmptyText(Settings& s, const std::string& value, bool, std::string& why) {
    if (value.empty()) return why = "expected a value", false;
    s.*Member = value;
    return true;
}

// Takes any text, the empty one included, so an empty flag value can undo a path set by the
// environment. The file is not opened here.
bool ConfigFile(Settings& s, const std::string& value, bool, std::string&) {
    s.configFile = value;
    return true;
}

template <auto Member>
bool OnOff(Settings& s, const std::string& value, bool, std::string& why) {
    if (value != "on" && value != "off") return why = "expected on or off", false;
    s.*Member = value == "on";
    return true;
}

// Splits like AppToken, but flags add to the proxies from the environment instead of replacing
// them. ParseCidr serves only as a check here; the text itself is stored.
bool TrustedProxy(Settings& s, const std::string& value, bool fromEnv, std::string& why) {
    size_t start = 0;
    while (true) {
        size_t sep = fromEnv ? value.find(',', start) : std::string::npos;
        std::string cidr = value.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (!ParseCidr(cidr)) return why = "expected an address or ADDRESS/PREFIX", false;
        s.trustedProxies.push_back(cidr);
        if (sep == std::string::npos) return true;
        start = sep + 1;
    }
}

// Adding a setting is one line here (and its field in settings.h).
const Flag FLAGS[] = {
    {"listen", "OSTRILON_LISTEN", "HOST:PORT to listen on (default 127.0.0.1:8787; port 0 picks one)",
     Listen},
    {"db", "OSTRILON_DB", "sqlite:PATH or postgres://... (default sqlite:<data-dir>/server.sqlite)",
     Database},
    {"app-token", "OSTRILON_APP_TOKEN", "an accepted Corvane-Token value; repeatable (env: comma-separated)",
     AppToken},
    {"salt", "OSTRILON_SALT", "the 12-character request salt (required)", Salt},
    {"public-url", "OSTRILON_PUBLIC_URL",
     "base of picture and share addresses, ending in / (default http://LISTEN/)", PublicUrl},
    {"store-url", "OSTRILON_STORE_URL",
     "the store or download page that share pages offer as \"Get Ostrilon\" (default: none)", StoreUrl},
    {"latest-build", "OSTRILON_LATEST_BUILD", "the build number rc/build answers (default 1)",
     IntSetting<&Settings::latestBuild, 0, INT32_MAX>},
    {"config-file", "OSTRILON_CONFIG_FILE", "remote configuration JSON served at rc/config (default {})",
     ConfigFile},
    {"data-dir", "OSTRILON_DATA_DIR", "folder for the default SQLite file (default ~/.local/share/ostrilon)",
     NonEmptyText<&Settings::dataDir>},
    {"threads", "OSTRILON_THREADS", "I/O threads (default: the number of cores)",
     IntSetting<&Settings::threads, 1, 256>},
    {"access-log", "OSTRILON_ACCESS_LOG",
     "- (stderr), off, or a file to append to; %p in it becomes the process id (default -)",
     NonEmptyText<&Settings::accessLog>},
    {"rate-limits", "OSTRILON_RATE_LIMITS", "on or off: per-player and per-address rate limits (default on)",
     OnOff<&Settings::rateLimits>},
    {"reuse-port", "OSTRILON_REUSE_PORT",
     "on or off: let other processes listen on the same port and share its connections (default off)",
     OnOff<&Settings::reusePort>},
    {"trusted-proxy", "OSTRILON_TRUSTED_PROXY",
     "CIDR of a proxy whose Forwarded / X-Forwarded-For names the client; repeatable (env: "
     "comma-separated; default none)",
     TrustedProxy},
    {"read-timeout-ms", "OSTRILON_READ_TIMEOUT_MS",
     "time for a started request to arrive, 408 after (default 10000)",
     IntSetting<&Settings::readTimeoutMs, 1, 3600000>},
    {"idle-timeout-ms", "OSTRILON_IDLE_TIMEOUT_MS",
     "how long a kept-alive connection may idle (default 30000)",
     IntSetting<&Settings::idleTimeoutMs, 1, 3600000>},
    {"vote-writers", "OSTRILON_VOTE_WRITERS",
     "threads writing vote batches (default 0: one for SQLite, one per I/O thread for PostgreSQL)",
     IntSetting<&Settings::voteWriters, 0, 64>},
    {"max-connections", "OSTRILON_MAX_CONNECTIONS",
     "open connections at most (default 0: as many as fit below the file limit)",
     IntSetting<&Settings::maxConnections, 0, 10000000>},
    {"max-connections-per-address", "OSTRILON_MAX_CONNECTIONS_PER_ADDRESS",
     "open connections at most from one address (default 256)",
     IntSetting<&Settings::maxConnectionsPerAddress, 1, 10000000>},
    {"password-passes", "OSTRILON_PASSWORD_PASSES", "Argon2id passes per password hash (default 2)",
     IntSetting<&Settings::passwordPasses, 1, 10>},
    {"password-memory-kib", "OSTRILON_PASSWORD_MEMORY_KIB",
     "Argon2id memory per password hash in KiB (default 65536)",
     IntSetting<&Settings::passwordMemoryKib, 8, 1048576>},
    {"session-days", "OSTRILON_SESSION_DAYS", "days a social access token stays valid (default 30)",
     IntSetting<&Settings::sessionDays, 1, 365>},
};

// Exact, case-sensitive match on the name without dashes; null when no row has it. The pointer
// refers to the static table and stays valid.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& flag : FLAGS)
        if (name == flag.name) return &flag;
    return nullptr;
}

}  // namespace

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/ostrilon; with neither, a folder relative to the working
// directory.
std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv) {
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ostrilon";
    if (const char* home = getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ostrilon";
    return "./ostrilon-data";
}

std::string SettingsUsage() {
    std::string text = "usage: ostrilon-server [--flag value | --flag=value]...\n";
    for (const Flag& flag : FLAGS)
        text += "  --" + std::string(flag.name) + "  " + flag.help + "  [" + flag.env + "]\n";
    text += "  --help  this text\n";
    return text;
}

std::optional<Settings> ParseSettings(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& getenv,
                                      std::string* error) {
    Settings s;
    // Help needs nothing else: no token, no salt, and no other flag has to be valid.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            s.help = true;
            return s;
        }
    }
    std::string why;
    for (const Flag& flag : FLAGS) {
        const char* value = getenv(flag.env);
        // Null means unset. A variable set to an empty string still goes to its reader, so an
        // empty OSTRILON_THREADS is an error and not the default.
        if (!value) continue;
        // A bad variable ends parsing even when a flag would have overridden it.
        if (!flag.apply(s, value, true, why)) {
            if (error) *error = std::string(flag.env) + ": " + why + " (got \"" + value + "\")";
            return std::nullopt;
        }
    }
    bool tokensFromFlags = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (error) *error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
        std::string name = arg.substr(2), value;
        size_t eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            if (error) *error = "unknown flag \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
        // Tests `eq` and not an empty value, so "--config-file=" passes an empty string instead of
        // consuming the next argument.
        if (eq == std::string::npos) {
            if (i + 1 >= args.size()) {
                if (error) *error = "flag --" + name + " needs a value";
                return std::nullopt;
            }
            // Moves the loop past the value as well. The value is taken as it stands, even if it
            // starts with dashes.
            value = args[++i];
        }
        // Tokens on the command line replace those from the environment.
        if (flag->apply == AppToken && !tokensFromFlags) {
            // Happens at the first token flag only; with two of them, the second must add to the
            // first.
            s.appTokens.clear();
            tokensFromFlags = true;
        }
        if (!flag->apply(s, value, false, why)) {
            if (error) *error = "--" + name + ": " + why + " (got \"" + value + "\")";
            return std::nullopt;
        }
    }
    // The app token and the salt are shared secrets of a deployment: there is no built-in value to fall
    // back on, so a server cannot come up accepting a token everybody knows.
    if (s.appTokens.empty()) {
        if (error) *error = "no app token: give --app-token or OSTRILON_APP_TOKEN";
        return std::nullopt;
    }
    if (s.salt.empty()) {
        if (error) *error = "no request salt: give --salt or OSTRILON_SALT (12 characters)";
        return std::nullopt;
    }
    // The reader accepts 1 to 256, so 0 can only mean not given. hardware_concurrency may return 0
    // when the count is unknown, hence the minimum of one.
    if (s.threads == 0) s.threads = std::max(1u, std::thread::hardware_concurrency());
    // Must precede the database default, which is built from this folder.
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir(getenv);
    if (s.db.empty()) s.db = "sqlite:" + s.dataDir + "/server.sqlite";
    return s;
}

}  // namespace server
