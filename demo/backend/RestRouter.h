#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace demo::backend {

// One REST call as a route handler sees it.
struct RestCall {
    std::vector<std::string> values;  // the placeholders' values, in route order
    std::map<std::string, std::string> query;
    nlohmann::json body;  // the parsed JSON body; null when there is none
};

// What the REST entry answers: an HTTP status and the envelope's text.
struct RestReply {
    int httpStatus = 200;
    std::string body;
};

// The routes of the REST entry, as templates such as
// "/{customerId}/album/{albumId}/images": each placeholder matches one
// non-empty path segment. Every answer is the envelope the client reads:
// {"status":"success","data":...} with 200, or {"status":"error","error":
// {"name","translationId","message"}} with the fault's HTTP status. A handler
// throws RemoteFault to fail; an unknown route gets 404 "NOT_FOUND", a body
// that is not JSON 400 "INVALID_JSON". handle() never throws.
class RestRouter {
public:
    using Handler = std::function<nlohmann::json(const RestCall&)>;

    void add(std::string method, std::string_view routeTemplate, Handler handler);

    RestReply handle(const std::string& method, std::string_view path,
                     const std::map<std::string, std::string>& query, const std::string& body) const;

    static RestReply success(const nlohmann::json& data);
    static RestReply error(int httpStatus, const std::string& name, const std::string& message,
                           const std::string& translationId = "serverErrorUnknownError");

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;  // "" marks a placeholder
        Handler handler;
    };
    const Route* match(const std::string& method, const std::vector<std::string>& segments,
                       std::vector<std::string>& values) const;

    std::vector<Route> routes_;
};

}  // namespace demo::backend
