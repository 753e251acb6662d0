// Settings from flags and environment variables.
#include <gtest/gtest.h>

#include <map>

#include "server/settings.h"

namespace {

// Checks how server::ParseSettings turns a list of flags and a lookup of environment variables
// into settings, or into an empty result with a message in error. The map in Env stands in for the
// environment: a test fills it and passes the function from Get to the parser. Each lookup reads
// the map afresh, so a test can change a value between two calls and the next parse sees it.
struct Env {
    std::map<std::string, std::string> values;
    // The function keeps a pointer to this Env and returns pointers into its strings, so Env must
    // outlive it and a result lasts only until that entry changes. A name not in the map gives
    // nullptr, which differs from a variable set to an empty string.
    std::function<const char*(const char*)> Get() const {
        return [this](const char* name) -> const char* {
            auto found = values.find(name);
            return found == values.end() ? nullptr : found->second.c_str();
        };
    }
};

TEST(SettingsTest, DefaultsFlagsAndEnvironment) {
    Env env{{{"HOME", "/home/p"}, {"OSTRILON_APP_TOKEN", "t"}, {"OSTRILON_SALT", "saltsaltsalt"}}};
    std::string error;
    // The token and the salt come from the environment because they have no default; the database
    // path is built from HOME.
    auto defaults = server::ParseSettings({}, env.Get(), &error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->listenHost, "127.0.0.1");
    EXPECT_EQ(defaults->listenPort, 8787);
    EXPECT_EQ(defaults->db, "sqlite:/home/p/.local/share/ostrilon/server.sqlite");
    EXPECT_EQ(defaults->salt, "saltsaltsalt");
    EXPECT_EQ(defaults->storeUrl, "");

    // HOME and the salt stay set from above. Lists are split at commas, so "a,b" becomes two
    // tokens, and a proxy may be a range or a single address, IPv4 or IPv6.
    env.values["OSTRILON_LISTEN"] = "0.0.0.0:9000";
    env.values["OSTRILON_APP_TOKEN"] = "a,b";
    env.values["OSTRILON_LATEST_BUILD"] = "17";
    env.values["OSTRILON_TRUSTED_PROXY"] = "10.0.0.0/8,fd00::1";
    env.values["OSTRILON_STORE_URL"] = "https://store.example/ostrilon";
    auto fromEnv = server::ParseSettings({}, env.Get(), &error);
    ASSERT_TRUE(fromEnv) << error;
    EXPECT_EQ(fromEnv->storeUrl, "https://store.example/ostrilon");
    EXPECT_EQ(fromEnv->trustedProxies, (std::vector<std::string>{"10.0.0.0/8", "fd00::1"}));
    EXPECT_FALSE(fromEnv->reusePort);
    EXPECT_EQ(fromEnv->listenPort, 9000);
    EXPECT_EQ(fromEnv->appTokens, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fromEnv->latestBuild, 17);

    // The environment still holds port 9000 and the tokens a and b, so this shows that flags win.
    // A repeated --app-token adds to the flag's own list, which replaces the environment's: x and
    // y, not four tokens. Both "--flag=value" and "--flag value" are used.
    auto flags =
        server::ParseSettings({"--listen", "127.0.0.1:0", "--app-token=x", "--app-token", "y", "--db",
                               "postgres://u@h/db", "--threads", "3", "--salt", "abcdefghijkl"},
                              env.Get(), &error);
    ASSERT_TRUE(flags) << error;
    EXPECT_EQ(flags->listenPort, 0);
    EXPECT_EQ(flags->appTokens, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(flags->db, "postgres://u@h/db");
    EXPECT_EQ(flags->threads, 3u);
    EXPECT_EQ(flags->salt, "abcdefghijkl");
}

TEST(SettingsTest, NoBuiltInAppTokenOrSalt) {
    Env env{{{"HOME", "/home/p"}}};
    std::string error;
    EXPECT_FALSE(server::ParseSettings({"--salt", "saltsaltsalt"}, env.Get(), &error));
    EXPECT_NE(error.find("app token"), std::string::npos) << error;
    EXPECT_FALSE(server::ParseSettings({"--app-token", "t"}, env.Get(), &error));
    EXPECT_NE(error.find("salt"), std::string::npos) << error;
}

TEST(SettingsTest, UnknownFlagsAndBadValuesStopWithAMessage) {
    // Neither token nor salt is set here, so a message that names the flag shows that the flag
    // itself was reported, not the missing settings.
    Env env;
    std::string error;
    EXPECT_FALSE(server::ParseSettings({"--frobnicate", "1"}, env.Get(), &error));
    EXPECT_NE(error.find("--frobnicate"), std::string::npos);
    EXPECT_FALSE(server::ParseSettings({"--threads", "zero"}, env.Get(), &error));
    EXPECT_NE(error.find("--threads"), std::string::npos);
    EXPECT_FALSE(server::ParseSettings({"--salt", "short"}, env.Get(), &error));
    EXPECT_FALSE(server::ParseSettings({"--listen", "nocolon"}, env.Get(), &error));
    EXPECT_FALSE(server::ParseSettings({"--db", "mysql://x"}, env.Get(), &error));
    EXPECT_FALSE(server::ParseSettings({"--public-url", "http://x"}, env.Get(), &error));
    EXPECT_FALSE(server::ParseSettings({"--store-url", "javascript:alert(1)"}, env.Get(), &error));
    EXPECT_NE(error.find("--store-url"), std::string::npos) << error;
    // The flag ends the list, so it has no value to take.
    EXPECT_FALSE(server::ParseSettings({"--latest-build"}, env.Get(), &error));
    // Token and salt are valid here, which leaves the last flag as the only reason to refuse: an
    // IPv4 prefix has at most 32 bits, and a host name is not an address.
    for (const char* flag :
         {"--trusted-proxy=10.0.0.0/40", "--trusted-proxy=proxy.lan", "--reuse-port=yes"}) {
        EXPECT_FALSE(
            server::ParseSettings({"--app-token", "t", "--salt", "saltsaltsalt", flag}, env.Get(), &error));
        // The text before '=' is the flag's name: "--reuse-port=yes" must be reported as
        // "--reuse-port".
        EXPECT_NE(error.find(std::string(flag).substr(0, std::string(flag).find('='))), std::string::npos)
            << error;
    }
    // A bad value from the environment is reported under the variable's name, so the user knows
    // where to look.
    env.values["OSTRILON_THREADS"] = "-4";
    EXPECT_FALSE(server::ParseSettings({}, env.Get(), &error));
    EXPECT_NE(error.find("OSTRILON_THREADS"), std::string::npos);
}

TEST(SettingsTest, HelpNeedsNoOtherSetting) {
    // No token, no salt, and a bad value beside it: help is still help.
    Env env{{{"OSTRILON_THREADS", "-4"}}};
    std::string error;
    // In the last case the bad value comes before --help, so the parser may not give up at the
    // first error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--threads", "zero", "--help"}}) {
        auto parsed = server::ParseSettings(args, env.Get(), &error);
        ASSERT_TRUE(parsed) << args.front() << ": " << error;
        EXPECT_TRUE(parsed->help);
    }
    std::string usage = server::SettingsUsage();
    for (const char* flag : {"--listen", "--db", "--app-token", "--salt", "--idle-timeout-ms", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
