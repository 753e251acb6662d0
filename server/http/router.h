// The route table: method and path to a handler with its own body limit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/http/message.h"

namespace server {

/// Called on an I/O thread; must not throw for bad input (the front end turns exceptions into 500).
using Handler = std::function<Response(const Request&)>;

/// Completes an asynchronous request; may be called once, from any thread.
using Respond = std::function<void(Response)>;
/// A handler that answers later (for example after a batched database write). Called on an I/O
/// thread; it must call `respond` exactly once, on any thread, and must not throw.
using AsyncHandler = std::function<void(const Request&, Respond respond)>;

/// What a route reads from a request body; a body of another content type is refused (415) before
/// it is read. Requests without a body are not checked.
enum class BodyKind { JSON, MULTIPART };

struct Route {
    std::string method;
    std::string path;  ///< without leading "/"; a trailing "*" matches any rest
    size_t bodyLimit = 0;
    BodyKind body = BodyKind::JSON;
    Handler handler;            ///< set for ordinary routes
    AsyncHandler asyncHandler;  ///< set instead for routes that answer later
};

/// Filled before the server starts, then read concurrently without locks.
class Router {
public:
    void Add(std::string method, std::string path, size_t bodyLimit, Handler handler,
             BodyKind body = BodyKind::JSON);
    void AddAsync(std::string method, std::string path, size_t bodyLimit, AsyncHandler handler);
    /// The route for a method and decoded path; `pathKnown` tells a wrong method (405) from an
    /// unknown path (404). HEAD finds the path's GET route.
    const Route* Find(std::string_view method, std::string_view path, bool* pathKnown) const;

private:
    std::unordered_map<std::string, std::vector<Route>> exact;
    std::vector<Route> prefixes;
};

}  // namespace server
