/*
 * Stands in for the two remote ends of the edition's account service, the retailer's API and the
 * backend connection, and for the build's properties, so that a test can drive a whole request
 * without a network. Both remote doubles record a request as one line of text and return at once;
 * the answer comes later, when the test calls answer() or succeed(). A test can therefore look at
 * the state between request and answer. The API double answers its oldest open call, the
 * connection double its latest. The properties are plain members that a test may change between
 * two requests.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/integrations/talgrove/remote/TalgroveAPI.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/Response.h"

namespace talgrove_test {

using mobile::module::integrations::talgrove::remote::TalgroveAPI;

// The retailer's API as the account service calls it: each call recorded as
// a line ("auth ann pw @https://api.example"), its callback kept until the
// test answers it.
class ScriptedAPI : public TalgroveAPI {
public:
    using TalgroveAPI::TalgroveAPI;
    // Lines stay here after their call is answered, so calls.back() is the newest request whether
    // or not it is still open.
    std::vector<std::string> calls;
    // Callbacks still open, oldest first: keep() adds at the back, answer() takes from the front.
    std::deque<Callback> waiting;

    void auth(const std::string& logonId, const std::string& password, Callback callback) override {
        keep("auth " + logonId + " " + password, std::move(callback));
    }
    void authGuest(Callback callback) override { keep("authGuest", std::move(callback)); }
    void logout(const std::string& token, Callback callback) override { keep("logout " + token, std::move(callback)); }
    void passwordReset(const std::string& logonId, Callback callback) override {
        keep("passwordReset " + logonId, std::move(callback));
    }
    void register_(const std::optional<std::string>& title, const std::optional<std::string>& username,
                   const std::optional<std::string>& password, const std::optional<std::string>& firstName,
                   const std::optional<std::string>& lastName, const std::optional<std::string>& phone,
                   const std::optional<std::string>& address, const std::optional<std::string>& city,
                   const std::optional<std::string>& state, const std::optional<std::string>& postcode,
                   Callback callback) override {
        std::string line = "register";
        // The fields enter the line in parameter order, parted by blanks. A field without a value
        // gets a marker word, which keeps it apart from one that holds an empty string.
        for (const auto* v : {&title, &username, &password, &firstName, &lastName, &phone, &address, &city, &state,
                              &postcode})
            line += " " + v->value_or("<none>");
        keep(line, std::move(callback));
    }
    // Answers the oldest waiting call.
    void answer(const std::string& body, int status) {
        ASSERT_FALSE(waiting.empty()) << "no call waits for an answer";
        // The callback leaves the queue before it runs, so a callback that sends a new request
        // finds a queue without the call being answered.
        auto callback = std::move(waiting.front());
        waiting.pop_front();
        callback(body, status);
    }

private:
    void keep(std::string line, Callback callback) {
        // The address is read at the moment of the call, so the line shows what held for this very
        // request. With an empty address it ends in the bare at sign.
        calls.push_back(line + " @" + endpoint());
        waiting.push_back(std::move(callback));
    }
};

// The backend connection: each AMF call recorded as "method <arguments>",
// answered by the test.
class RecordingConnection : public mobile::service::remote::Connection {
public:
    struct Call {
        std::string line;
        // Only the AMF calls fill these; a RESTful call is recorded with empty handlers.
        mobile::service::remote::ResponseHandler onResult, onError;
    };
    std::vector<Call> calls;

    mobile::service::remote::RequestTokenPtr callAMFMethod(const std::string&, const std::string& method,
                                                           platform::Value arguments,
                                                           mobile::service::remote::ResponseHandler onResult,
                                                           mobile::service::remote::ResponseHandler onError, int,
                                                           const void*, bool,
                                                           mobile::service::remote::ResultPreparationPtr) override {
        // The arguments are written as JSON, so numbers, strings and null stay distinct in the
        // line: 12 and "12" do not compare equal. The unnamed parameters leave no trace.
        calls.push_back({method + " " + arguments.toJsonText(), std::move(onResult), std::move(onError)});
        return nullptr;
    }
    mobile::service::remote::RequestTokenPtr callRESTfulService(const std::string& route,
                                                                mobile::service::remote::ResponseHandler,
                                                                mobile::service::remote::ResponseHandler,
                                                                platform::Value, const std::string& method,
                                                                const void*,
                                                                mobile::service::remote::ResultPreparationPtr) override {
        // The handlers are dropped, so succeed() fits only when the last recorded call is an AMF
        // one.
        calls.push_back({method + " " + route, nullptr, nullptr});
        return nullptr;
    }
    mobile::service::remote::RequestTokenPtr callAMFMethodNow(const std::string&, const std::string& method,
                                                              platform::Value arguments,
                                                              mobile::service::remote::ResponseHandler onResult,
                                                              mobile::service::remote::ResponseHandler onError,
                                                              int) override {
        // Recorded just as callAMFMethod does, so the line does not tell which of the two was
        // used.
        calls.push_back({method + " " + arguments.toJsonText(), std::move(onResult), std::move(onError)});
        return nullptr;
    }
    void close() override {}

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.line);
        return out;
    }
    // Answers the last call with `result`.
    void succeed(platform::Value result) {
        ASSERT_FALSE(calls.empty());
        // The handler runs before succeed() returns, so its effects can be checked on the next
        // line. The call stays recorded, with its handler.
        calls.back().onResult(mobile::service::remote::Response("m", nullptr, platform::Value::array(),
                                                                std::move(result), nullptr));
    }
};

// The edition's properties: the bound retailer, its API host, user groups
// 12 (head office) and the suppliers "4,5".
class EditionProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    std::optional<std::string> name = std::string("talgrove");
    // Resetting this gives a build without an API host.
    std::optional<std::string> apiDomain = std::string("api.talgrove.example");
    std::optional<std::string> retailerName() const override { return name; }
    std::optional<std::string> retailerAPIDomain() const override { return apiDomain; }
    std::optional<std::string> supplierIds() const override { return std::string("4,5"); }
    // Both group getters give this one number, so an expected line that holds 12 does not tell
    // which of them was read.
    std::int32_t group = 12;
    std::int32_t headOfficeUserGroupId() const override { return group; }
    std::int32_t userGroupId() const override { return group; }
    std::string mode() const override { return "mode_standard"; }
};

}  // namespace talgrove_test
