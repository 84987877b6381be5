/*
 * Matches a method and path against registered templates, runs the handler found and wraps its
 * result or failure in a JSON envelope. Templates and request paths go through the same splitter,
 * so they are compared segment by segment, and placeholder values reach the handler by position.
 * Routes are tried in the order they were added.
 */
#include "demo/backend/RestRouter.h"

#include <stdexcept>

#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"

namespace demo::backend {

namespace {

// Drops empty segments, so "/7//album/" gives "7" and "album" and a trailing slash makes no
// difference. Since no request segment is ever empty, "" is free to mark a placeholder in a route.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) out.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

}  // namespace

void RestRouter::add(std::string method, std::string_view routeTemplate, Handler handler) {
    Route route{std::move(method), {}, std::move(handler)};
    for (std::string& segment : splitPath(routeTemplate)) {
        bool placeholder = segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
        route.segments.push_back(placeholder ? std::string() : std::move(segment));
    }
    routes_.push_back(std::move(route));
}

// The first fitting route wins, so a literal route must be added before a template that also fits
// it. values is cleared for each candidate because a failed one may have left entries, and it is
// meaningful only when a route is returned. The pointer leads into routes_, and a later add() may
// invalidate it.
const RestRouter::Route* RestRouter::match(const std::string& method, const std::vector<std::string>& segments,
                                           std::vector<std::string>& values) const {
    for (const Route& route : routes_) {
        if (route.method != method || route.segments.size() != segments.size()) continue;
        values.clear();
        bool same = true;
        for (std::size_t i = 0; i < segments.size() && same; ++i) {
            if (route.segments[i].empty()) {
                values.push_back(segments[i]);
            } else {
                same = route.segments[i] == segments[i];
            }
        }
        if (same) return &route;
    }
    return nullptr;
}

RestReply RestRouter::handle(const std::string& method, std::string_view path,
                             const std::map<std::string, std::string>& query, const std::string& body) const {
    RestCall call;
    const Route* route = match(method, splitPath(path), call.values);
    // The route is checked before the body, so an unknown path with broken JSON gets 404.
    if (!route) return error(404, "NOT_FOUND", "No such route");
    call.query = query;
    if (!body.empty()) {
        call.body = nlohmann::json::parse(body, nullptr, false);
        if (call.body.is_discarded()) return error(400, "INVALID_JSON", "The body is not JSON");
    }
    try {
        // success() runs inside the try as well, because dump() throws on text that is not UTF-8;
        // that becomes a 500.
        return success(route->handler(call));
    } catch (const RemoteFault& fault) {
        logLine("REST fault for " + method + " " + std::string(path) + ": " + fault.faultText());
        return error(fault.httpStatus(), fault.code(), fault.message());
    } catch (const std::exception& e) {
        // The exception's text goes to the log only, and the client gets a fixed message.
        logLine("REST fault for " + method + " " + std::string(path) + ": internal error: " + e.what());
        return error(500, kRuntimeErrorCode, "Internal error");
    }
}

RestReply RestRouter::success(const nlohmann::json& data) {
    return {200, nlohmann::json{{"status", "success"}, {"data", data}}.dump()};
}

RestReply RestRouter::error(int httpStatus, const std::string& name, const std::string& message,
                            const std::string& translationId) {
    nlohmann::json err{{"name", name}, {"translationId", translationId}, {"message", message}};
    return {httpStatus, nlohmann::json{{"status", "error"}, {"error", err}}.dump()};
}

}  // namespace demo::backend
