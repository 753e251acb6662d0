// Route look-up: exact paths first, then prefix routes in the order added.
#include "server/http/router.h"

namespace server {

void Router::Add(std::string method, std::string path, size_t bodyLimit, Handler handler, BodyKind body) {
    Route route{std::move(method), std::move(path), bodyLimit, body, std::move(handler), nullptr};
    if (!route.path.empty() && route.path.back() == '*') {
        route.path.pop_back();
        prefixes.push_back(std::move(route));
    } else {
        std::string key = route.path;
        exact[key].push_back(std::move(route));
    }
}

void Router::AddAsync(std::string method, std::string path, size_t bodyLimit, AsyncHandler handler) {
    Route route{std::move(method), std::move(path), bodyLimit, BodyKind::JSON, nullptr, std::move(handler)};
    std::string key = route.path;
    exact[key].push_back(std::move(route));
}

const Route* Router::Find(std::string_view method, std::string_view path, bool* pathKnown) const {
    // HEAD is answered by the GET route; the front end sends the head of its answer only.
    if (method == "HEAD") return Find("GET", path, pathKnown);
    *pathKnown = false;
    auto found = exact.find(std::string(path));
    if (found != exact.end()) {
        *pathKnown = true;
        for (const Route& route : found->second)
            if (route.method == method) return &route;
        return nullptr;
    }
    for (const Route& route : prefixes) {
        if (path.substr(0, route.path.size()) != route.path) continue;
        *pathKnown = true;
        if (route.method == method) return &route;
    }
    return nullptr;
}

}  // namespace server
