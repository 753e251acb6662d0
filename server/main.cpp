// ostrilon-server: reads settings, starts the server, serves until SIGTERM or SIGINT.
#include <cstdlib>
#include <iostream>

#include "server/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto settings = server::ParseSettings(
        args, [](const char* name) { return std::getenv(name); }, &error);
    if (!settings) {
        std::cerr << "ostrilon-server: " << error << "\n";
        return 2;
    }
    if (settings->help) {
        std::cout << server::SettingsUsage();
        return 0;
    }
    auto app = server::App::Create(*settings, &error);
    if (!app || !app->Start(&error)) {
        std::cerr << "ostrilon-server: " << error << "\n";
        return 1;
    }
    std::cerr << "[server] listening on " << settings->listenHost << ":" << app->Port() << " ("
              << settings->threads << " threads, "
              << (settings->db.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL") << ")" << std::endl;
    app->RunUntilSignal();
    std::cerr << "[server] stopped" << std::endl;
    return 0;
}
