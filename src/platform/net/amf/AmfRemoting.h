#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/HttpClient.h"

namespace platform {

class ClassAliasRegistry;

// How one remoting call ended.
struct AmfCallOutcome {
    enum class Kind {
        Result,         // the gateway's onResult: `body` is the result
        Fault,          // the gateway's onStatus: `body` is the fault object
        IoError,        // the exchange broke off or timed out
        SecurityError,  // TLS refused
        Failed,         // an answer that is no remoting answer; `status` says why
    };
    Kind kind = Kind::Failed;
    Value body;
    // For Result: what the call's preparation made of `body` on the background
    // thread; empty when none was asked or it threw (the loop then does it).
    std::optional<Value> prepared;
    // For Failed: "NetConnection.Call.Failed" (HTTP status not 2xx) or
    // "NetConnection.Call.BadVersion" (not a readable envelope).
    std::string status;
};

// One call to an AMF remoting gateway over HTTP, as the original runtime's
// NetConnection made it: an envelope (version 3) with one message whose
// target is the remoting name ("Service.method"), response "/1" and the
// arguments as body, POSTed as application/x-amf. The answer's first message
// decides: a target ending "/onResult" is a result, "/onStatus" a fault.
//
// The callback runs once on the frame-loop thread, never from inside call(),
// unless cancel() came first. Malformed answers never throw: they end as
// Failed with BadVersion (the decoder's reason goes to `detail`).
//
// A received body is decoded on the background thread (backgroundWorker())
// against a copy of the alias registry taken at call(), so a large answer
// never holds a frame; the outcome is posted back to the client's loop.
// Answers decoded there reach the loop in the order they were received. A
// call cancelled or destroyed while its answer is decoded drops the outcome.
// A `prepare` step given to call() runs there too, on a Result's body: it
// must be a pure function of the value it is handed (and of tables that never
// change), since the loop goes on meanwhile. The outcome's values are freed
// on the background thread once the callback has returned.
class AmfRemotingCall {
public:
    using Callback = std::function<void(const AmfCallOutcome&)>;
    using Preparation = std::function<Value(const Value& body)>;

    AmfRemotingCall(HttpClient& http, const ClassAliasRegistry& aliases) : http_(http), aliases_(aliases) {}
    ~AmfRemotingCall() { cancel(); }
    AmfRemotingCall(const AmfRemotingCall&) = delete;
    AmfRemotingCall& operator=(const AmfRemotingCall&) = delete;

    void call(const std::string& gatewayUrl, const std::string& remotingName, const Value& arguments,
              double idleTimeoutMs, Callback callback, Preparation prepare = {});
    void cancel();
    // Why the last answer could not be read ("" when it could).
    const std::string& detail() const { return detail_; }

    // Reads a gateway answer's bytes; for tests and the fuzz target too.
    static AmfCallOutcome readAnswer(const std::string& body, int httpStatus, const ClassAliasRegistry& aliases,
                                     std::string* detail = nullptr);

private:
    HttpClient& http_;
    const ClassAliasRegistry& aliases_;
    void decodeInBackground(HttpResponse response, Callback callback, Preparation prepare);

    std::optional<HttpTransferId> transfer_;
    std::string detail_;
    // Renewed by cancel(): a decoded outcome bound to an older life is dropped.
    std::shared_ptr<char> pending_ = std::make_shared<char>(0);
};

}  // namespace platform
