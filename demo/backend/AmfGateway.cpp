/*
 * Decodes one request into an AMF envelope, runs each message against a table of named methods and
 * encodes one reply per message. Faults thrown while a message runs are caught per message, so the
 * messages after it still get their answers. A handler is reached only after destination, method,
 * argument count and platform pair have been checked, in that order. The mutex guards just the
 * method table, so handlers run without it and may run at the same time on several threads.
 */
#include "demo/backend/AmfGateway.h"

#include <span>

#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/AmfFormatError.h"

namespace demo::backend {

using platform::Value;

namespace {

Value faultObject(const RemoteFault& fault) {
    return Value::object({{"faultCode", fault.code()},
                          {"faultString", fault.faultText()},
                          {"faultDetail", fault.message()}});
}

std::string encode(const platform::AmfEnvelope& envelope) {
    auto bytes = platform::encodeAmfEnvelope(envelope);
    return std::string(bytes.begin(), bytes.end());
}

// The answer to bytes that are no envelope: the caller's response id is
// unknown, so it goes to "/1", the id every single call uses.
std::string malformedAnswer(const char* reason) {
    // The precise reason goes to the log only; the caller reads just "Malformed request".
    logLine(std::string("AMF fault: malformed request (") + reason + ")");
    platform::AmfEnvelope out;
    out.messages.push_back({"/1/onStatus", "null", faultObject(RemoteFault(kRuntimeErrorCode, "Malformed request"))});
    return encode(out);
}

}  // namespace

RemoteMethod remoteMethod(std::size_t ownArguments, std::function<Value(const Value::Array&)> handler) {
    RemoteMethod m;
    m.ownArguments = ownArguments;
    m.handler = std::move(handler);
    return m;
}

// The match is exact and case-sensitive. The best sellers route checks its path against the same
// list.
bool isKnownPlatform(std::string_view name) {
    return name == "MobileIOS" || name == "MobileAndroid" || name == "BYODIOS" || name == "BYODAndroid";
}

void AmfGateway::add(std::string name, RemoteMethod method) {
    // Built before the lock is taken, so the lock covers only the change to the map. A replaced
    // method lives on until the last call using it lets go of its pointer.
    auto shared = std::make_shared<const RemoteMethod>(std::move(method));
    std::lock_guard<std::mutex> lock(mutex_);
    methods_[std::move(name)] = std::move(shared);
}

bool AmfGateway::has(std::string_view name) const { return find(name) != nullptr; }

// A call goes on with the method it found, even if it is replaced meanwhile.
std::shared_ptr<const RemoteMethod> AmfGateway::find(std::string_view name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : it->second;
}

std::string AmfGateway::answer(std::string_view body) const {
    platform::AmfEnvelope in;
    try {
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        in = platform::decodeAmfEnvelope(bytes, aliases_);
    } catch (const platform::AmfFormatError& e) {
        return malformedAnswer(e.what());
    }
    if (in.messages.empty()) return malformedAnswer("no message");
    platform::AmfEnvelope out;
    for (const platform::AmfMessage& message : in.messages) {
        // A response id "/2" is answered as "/2/onResult"; an empty id or the text "null" falls
        // back to "/1".
        std::string id = message.response.empty() || message.response == "null" ? "/1" : message.response;
        try {
            // A throw from call happens before anything is appended, so the catch below adds the
            // one reply for this message.
            out.messages.push_back({id + "/onResult", "null", call(message.target, message.body)});
        } catch (const RemoteFault& fault) {
            logLine("AMF fault for " + message.target + ": " + fault.faultText());
            out.messages.push_back({id + "/onStatus", "null", faultObject(fault)});
        } catch (const std::exception& e) {
            logLine("AMF fault for " + message.target + ": internal error: " + e.what());
            out.messages.push_back({id + "/onStatus", "null", faultObject(RemoteFault(kRuntimeErrorCode))});
        }
    }
    return encode(out);
}

Value AmfGateway::call(const std::string& target, const Value& body) const {
    // The destination contains dots itself, so the split is at the last one: what follows it is
    // the method name.
    auto dot = target.rfind('.');
    if (dot == std::string::npos || std::string_view(target).substr(0, dot) != kDestination) {
        throw RemoteFault(kRuntimeErrorCode, "Unknown destination");
    }
    // This pointer must stay in scope until the handler returns, because method below refers into
    // it.
    const auto found = find(std::string_view(target).substr(dot + 1));
    if (!found) throw RemoteFault(kRuntimeErrorCode, "Unknown method");
    const RemoteMethod& method = *found;
    if (!body.isArray()) throw RemoteFault(kRuntimeErrorCode, "Arguments are not a list");
    const Value::Array& args = body.asArray();
    // With two own arguments and the platform pair, four values are expected. A fifth passes only
    // if the method allows it and it is a list.
    std::size_t expected = method.ownArguments + (method.platformAppended ? 2 : 0);
    bool trailingList = method.trailingListAllowed && args.size() == expected + 1 && args.back().isArray();
    if (args.size() != expected && !trailingList) {
        throw RemoteFault(kRuntimeErrorCode, "Expected " + std::to_string(expected) + " arguments, got " +
                                                 std::to_string(args.size()));
    }
    if (method.platformAppended) {
        // The count check above guarantees that this index and the next one exist.
        const Value& platformName = args[method.ownArguments];
        if (!platformName.isText() || !isKnownPlatform(platformName.asText())) {
            throw RemoteFault(kRuntimeErrorCode, "Unknown platform");
        }
        if (!args[method.ownArguments + 1].isText()) throw RemoteFault(kRuntimeErrorCode, "Version is not a text");
    }
    // Handlers may index own up to ownArguments - 1 without a check of their own; the platform
    // pair and a trailing list are cut off here.
    Value::Array own(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(method.ownArguments));
    return method.handler(own);
}

}  // namespace demo::backend
