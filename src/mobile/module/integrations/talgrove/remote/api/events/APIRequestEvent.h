#pragma once

#include <memory>
#include <string>

namespace mobile::module::integrations::talgrove::remote {

class APIRequest;

// What a request reports to its queue, and the queue passes on, as a copy, to
// the client: "complete" with the reply body, "status" with the HTTP status
// (as text), "error" with the transport's short error text (never an
// address, a header or a body sent).
struct APIRequestEvent {
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* STATUS = "status";
    static constexpr const char* ERROR = "error";

    std::string type;
    std::shared_ptr<APIRequest> request;
    std::string data;

    APIRequestEvent clone() const { return *this; }
};

}  // namespace mobile::module::integrations::talgrove::remote
