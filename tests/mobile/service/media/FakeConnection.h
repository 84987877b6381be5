/*
 * Stands in for the backend in tests. A REST call is stored in a list with its parameters and both
 * handlers, and nothing more happens until the test picks it by index and answers or faults it.
 * The response is built from that same stored call, so the code under test gets back the route,
 * token and parameters it sent. AMF calls are not recorded: they get a token and their handlers
 * are dropped.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/Response.h"

namespace media_test {

using mobile::service::remote::Response;

// A backend connection whose REST calls the test answers by hand.
class FakeConnection : public mobile::service::remote::Connection {
public:
    // Cancelling only sets the flag. answer and fault do not look at it, so a test can also
    // deliver a late reply to a cancelled call.
    struct Token : mobile::service::remote::RequestToken {
        bool cancelled = false;
        void cancel() override { cancelled = true; }
    };
    struct Call {
        std::string route;
        std::string method;
        platform::Value params;
        mobile::service::remote::ResponseHandler onResult;
        mobile::service::remote::ResponseHandler onFault;
        std::shared_ptr<Token> token;
    };

    mobile::service::remote::RequestTokenPtr callRESTfulService(const std::string& route,
                                                                mobile::service::remote::ResponseHandler onResult,
                                                                mobile::service::remote::ResponseHandler onFault,
                                                                platform::Value params, const std::string& method,
                                                                const void*,
                                                                mobile::service::remote::ResultPreparationPtr) override {
        // The token is shared between the record and the caller, so a test can still read
        // `cancelled` after the caller has dropped its own pointer.
        calls.push_back({route, method, std::move(params), std::move(onResult), std::move(onFault),
                         std::make_shared<Token>()});
        return calls.back().token;
    }
    mobile::service::remote::RequestTokenPtr callAMFMethod(const std::string&, const std::string&, platform::Value,
                                                           mobile::service::remote::ResponseHandler,
                                                           mobile::service::remote::ResponseHandler, int, const void*,
                                                           bool, mobile::service::remote::ResultPreparationPtr) override {
        // No one else holds this token and no handler is kept, so an AMF call never ends.
        return std::make_shared<Token>();
    }
    mobile::service::remote::RequestTokenPtr callAMFMethodNow(const std::string&, const std::string&, platform::Value,
                                                              mobile::service::remote::ResponseHandler,
                                                              mobile::service::remote::ResponseHandler, int) override {
        return std::make_shared<Token>();
    }
    void close() override {}

    // Answers call `i` with a result, or with a fault.
    void answer(size_t i, platform::Value result) {
        auto& c = calls.at(i);
        // The parameters p go back as the one-element array [p]. The call stays in the list
        // afterwards, so later indexes do not shift.
        c.onResult(Response(c.route, c.token, platform::Value::array({c.params}), std::move(result), nullptr));
    }
    void fault(size_t i) {
        // An index without a call throws std::out_of_range, as in answer.
        auto& c = calls.at(i);
        c.onFault(Response(c.route, c.token, platform::Value::array({c.params}), platform::Value(),
                           std::make_shared<mobile::service::remote::ResponseFault>(
                               mobile::service::remote::ResponseError::UNKNOWN_ERROR(), "refused")));
    }

    std::vector<Call> calls;
};

}  // namespace media_test
