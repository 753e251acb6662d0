// Flag and environment parsing for ostrilon-server.
#include "server/settings.h"

#include <charconv>
#include <thread>

#include "formats/request_hash.h"

namespace server {
namespace {

struct FlagInfo {
    const char* flag;
    const char* env;
    const char* help;
};

const FlagInfo FLAGS[] = {
    {"listen", "OSTRILON_LISTEN", "HOST:PORT to listen on (default 127.0.0.1:8787; port 0 picks one)"},
    {"db", "OSTRILON_DB", "sqlite:PATH or postgres://... (default sqlite:<data-dir>/server.sqlite)"},
    {"app-token", "OSTRILON_APP_TOKEN", "an accepted Corvane-Token value; repeatable (env: comma-separated)"},
    {"salt", "OSTRILON_SALT", "the 12-character request salt (required)"},
    {"public-url", "OSTRILON_PUBLIC_URL",
     "base of picture and share addresses, ending in / (default http://LISTEN/)"},
    {"latest-build", "OSTRILON_LATEST_BUILD", "the build number rc/build answers (default 1)"},
    {"config-file", "OSTRILON_CONFIG_FILE", "remote configuration JSON served at rc/config (default {})"},
    {"data-dir", "OSTRILON_DATA_DIR", "folder for the default SQLite file (default ~/.local/share/ostrilon)"},
    {"threads", "OSTRILON_THREADS", "I/O threads (default: the number of cores)"},
    {"access-log", "OSTRILON_ACCESS_LOG", "- (stderr), off, or a file to append to (default -)"},
    {"rate-limits", "OSTRILON_RATE_LIMITS", "on or off: per-player rate limits (default on)"},
    {"read-timeout-ms", "OSTRILON_READ_TIMEOUT_MS",
     "time for a started request to arrive, 408 after (default 10000)"},
    {"idle-timeout-ms", "OSTRILON_IDLE_TIMEOUT_MS",
     "how long a kept-alive connection may idle (default 30000)"},
};

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool Apply(Settings& s, const std::string& name, const std::string& value, bool fromEnv, std::string& why) {
    int64_t number = 0;
    if (name == "listen") {
        size_t colon = value.rfind(':');
        if (colon == std::string::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 0, 65535, number))
            return why = "expected HOST:PORT", false;
        s.listenHost = value.substr(0, colon);
        if (s.listenHost.size() > 2 && s.listenHost.front() == '[' && s.listenHost.back() == ']')
            s.listenHost = s.listenHost.substr(1, s.listenHost.size() - 2);
        s.listenPort = uint16_t(number);
    } else if (name == "db") {
        if (value.rfind("sqlite:", 0) != 0 && value.rfind("postgres://", 0) != 0 &&
            value.rfind("postgresql://", 0) != 0)
            return why = "expected sqlite:PATH or postgres://...", false;
        s.db = value;
    } else if (name == "app-token") {
        size_t start = 0;
        while (true) {
            size_t comma = fromEnv ? value.find(',', start) : std::string::npos;
            std::string token =
                value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (token.empty()) return why = "empty token", false;
            s.appTokens.push_back(token);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } else if (name == "salt") {
        if (value.size() != formats::REQUEST_SALT_LENGTH)
            return why = "the salt must have 12 characters", false;
        s.salt = value;
    } else if (name == "public-url") {
        if ((value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) || value.back() != '/')
            return why = "expected an http(s) address ending in /", false;
        s.publicUrl = value;
    } else if (name == "latest-build") {
        if (!ParseInt(value, 0, INT32_MAX, number))
            return why = "expected a non-negative 32-bit integer", false;
        s.latestBuild = int32_t(number);
    } else if (name == "config-file") {
        s.configFile = value;
    } else if (name == "data-dir") {
        if (value.empty()) return why = "empty folder", false;
        s.dataDir = value;
    } else if (name == "threads") {
        if (!ParseInt(value, 1, 256, number)) return why = "expected 1 to 256", false;
        s.threads = size_t(number);
    } else if (name == "access-log") {
        if (value.empty()) return why = "expected -, off or a file", false;
        s.accessLog = value;
    } else if (name == "rate-limits") {
        if (value != "on" && value != "off") return why = "expected on or off", false;
        s.rateLimits = value == "on";
    } else if (name == "read-timeout-ms" || name == "idle-timeout-ms") {
        if (!ParseInt(value, 1, 3600000, number)) return why = "expected 1 to 3600000", false;
        (name == "read-timeout-ms" ? s.readTimeoutMs : s.idleTimeoutMs) = number;
    } else {
        return why = "unknown", false;
    }
    return true;
}

const FlagInfo* FindFlag(const std::string& name) {
    for (const FlagInfo& info : FLAGS)
        if (name == info.flag) return &info;
    return nullptr;
}

}  // namespace

std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv) {
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ostrilon";
    if (const char* home = getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ostrilon";
    return "./ostrilon-data";
}

std::string SettingsUsage() {
    std::string text = "usage: ostrilon-server [--flag value | --flag=value]...\n";
    for (const FlagInfo& info : FLAGS)
        text += "  --" + std::string(info.flag) + "  " + info.help + "  [" + info.env + "]\n";
    text += "  --help  this text\n";
    return text;
}

std::optional<Settings> ParseSettings(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& getenv,
                                      std::string* error) {
    Settings s;
    std::string why;
    for (const FlagInfo& info : FLAGS) {
        const char* value = getenv(info.env);
        if (!value) continue;
        if (!Apply(s, info.flag, value, true, why)) {
            if (error) *error = std::string(info.env) + ": " + why + " (got \"" + value + "\")";
            return std::nullopt;
        }
    }
    bool tokensFromFlags = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            s.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            if (error) *error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
        std::string name = arg.substr(2), value;
        size_t eq = name.find('=');
        const FlagInfo* info = FindFlag(eq == std::string::npos ? name : name.substr(0, eq));
        if (!info) {
            if (error) *error = "unknown flag \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            if (error) *error = "flag --" + name + " needs a value";
            return std::nullopt;
        }
        // Tokens on the command line replace those from the environment.
        if (name == "app-token" && !tokensFromFlags) {
            s.appTokens.clear();
            tokensFromFlags = true;
        }
        if (!Apply(s, name, value, false, why)) {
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
    if (s.threads == 0) s.threads = std::max(1u, std::thread::hardware_concurrency());
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir(getenv);
    if (s.db.empty()) s.db = "sqlite:" + s.dataDir + "/server.sqlite";
    return s;
}

}  // namespace server
