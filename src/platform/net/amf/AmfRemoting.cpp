/*
 * Sends one AMF call as an HTTP POST and turns the answer into an outcome. Transport errors are
 * reported straight from the response handler; a completed exchange goes to decodeInBackground,
 * which runs readAnswer and the optional preparation on the worker and posts the outcome back to
 * the loop. transfer_ covers the time while the request is under way, pending_ the time while its
 * answer is decoded, and cancel() ends both.
 */
#include "platform/net/amf/AmfRemoting.h"

#include <span>

#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "platform/net/amf/AmfFormatError.h"

namespace platform {

namespace {

// The size check comes first because the subtraction is unsigned: for "/1" and "/onResult" it
// would be 2 - 9 and wrap.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

AmfCallOutcome failed(const char* status) {
    AmfCallOutcome outcome;
    outcome.kind = AmfCallOutcome::Kind::Failed;
    outcome.status = status;
    return outcome;
}

}  // namespace

void AmfRemotingCall::call(const std::string& gatewayUrl, const std::string& remotingName, const Value& arguments,
                           double idleTimeoutMs, Callback callback, Preparation prepare) {
    // One object carries one call at a time, so a call still under way is dropped and its callback
    // does not run.
    cancel();
    AmfEnvelope envelope;
    // Arguments that are not an array go out as an empty array; a bare value is not wrapped into
    // one.
    envelope.messages.push_back({remotingName, "/1", arguments.isArray() ? arguments : Value::array()});
    auto bytes = encodeAmfEnvelope(envelope);
    HttpRequest request("POST", gatewayUrl);
    request.setHeader("Content-Type", "application/x-amf");
    request.body.assign(bytes.begin(), bytes.end());
    request.idleTimeoutMs = idleTimeoutMs;
    transfer_ = http_.send(std::move(request), [this, callback = std::move(callback),
                                                prepare = std::move(prepare)](const HttpResponse& response) {
        // Cleared before the callback runs: the callback may start the next call on this object,
        // and its transfer_ must not be wiped afterwards.
        transfer_.reset();
        AmfCallOutcome outcome;
        if (response.error == HttpError::Security) {
            outcome.kind = AmfCallOutcome::Kind::SecurityError;
        } else if (!response.completed()) {
            outcome.kind = AmfCallOutcome::Kind::IoError;
        } else {
            decodeInBackground(response, std::move(callback), std::move(prepare));
            return;
        }
        callback(outcome);
    });
}

void AmfRemotingCall::decodeInBackground(HttpResponse response, Callback callback, Preparation prepare) {
    // The job owns everything it reads: the body, the status and its own copy
    // of the registry, which the loop may change or destroy meanwhile.
    struct Decoded {
        AmfCallOutcome outcome;
        std::string detail;
    };
    FrameLoop& loop = http_.loop();
    std::weak_ptr<void> receiver = pending_;
    // On the worker `this` is only passed along, never dereferenced, since the call may be gone by
    // then; readAnswer is static for the same use. aliases_ is a reference, so this capture copies
    // the registry as it stands when the answer arrives.
    backgroundWorker().push([this, &loop, receiver, aliases = aliases_, body = std::move(response.body),
                             status = response.status, callback = std::move(callback),
                             prepare = std::move(prepare)]() mutable {
        auto decoded = std::make_shared<Decoded>();
        decoded->outcome = readAnswer(body, status, aliases, &decoded->detail);
        // Frees the raw bytes now, so they do not lie beside the decoded values while the
        // preparation runs.
        std::string().swap(body);
        if (prepare && decoded->outcome.kind == AmfCallOutcome::Kind::Result) {
            try {
                decoded->outcome.prepared = prepare(decoded->outcome.body);
            } catch (...) {
                // Left to the loop, where the same step fails as it always did.
            }
        }
        prepare = nullptr;
        loop.post([this, receiver, decoded, callback = std::move(callback)]() mutable {
            // Alive receiver means this call is alive too: its destructor cancels.
            if (!receiver.expired()) {
                // Set before the callback, which may read detail().
                detail_ = decoded->detail;
                // The callback may destroy this call, so nothing after it touches `this`.
                callback(decoded->outcome);
            }
            releaseInBackground(std::move(decoded->outcome.body));
            if (decoded->outcome.prepared) releaseInBackground(std::move(*decoded->outcome.prepared));
        });
    });
}

void AmfRemotingCall::cancel() {
    if (transfer_) http_.cancel(*transfer_);
    transfer_.reset();
    // pending_ is the sole strong owner of the old token; replacing it expires the weak pointer a
    // queued job holds.
    pending_ = std::make_shared<char>(0);
}

AmfCallOutcome AmfRemotingCall::readAnswer(const std::string& body, int httpStatus,
                                           const ClassAliasRegistry& aliases, std::string* detail) {
    // Judged before the bytes are read, so an HTML error page with status 500 ends as Call.Failed
    // and not as BadVersion.
    if (httpStatus < 200 || httpStatus > 299) return failed("NetConnection.Call.Failed");
    try {
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        AmfEnvelope envelope = decodeAmfEnvelope(bytes, aliases);
        // Thrown into the catch below, so an empty envelope ends like any other unreadable answer
        // and front() is not reached.
        if (envelope.messages.empty()) throw AmfFormatError("answer without a message");
        const AmfMessage& message = envelope.messages.front();
        AmfCallOutcome outcome;
        outcome.body = message.body;
        // Only the end is compared: the request named "/1" as its response, so the usual target is
        // "/1/onResult".
        if (endsWith(message.target, "/onResult")) {
            outcome.kind = AmfCallOutcome::Kind::Result;
        } else if (endsWith(message.target, "/onStatus")) {
            outcome.kind = AmfCallOutcome::Kind::Fault;
        } else {
            throw AmfFormatError("answer for an unknown target");
        }
        return outcome;
    } catch (const AmfFormatError& e) {
        if (detail) *detail = e.what();
        return failed("NetConnection.Call.BadVersion");
    }
}

}  // namespace platform
