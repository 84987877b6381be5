#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace demo::backend {

// One method of the remoting destination.
struct RemoteMethod {
    // The method's own arguments; the caller's platform name and version text
    // follow them when `platformAppended` holds, so a call carries
    // ownArguments + 2 values then.
    std::size_t ownArguments = 0;
    bool platformAppended = true;
    // A call may end with one more value, a list, after the platform pair
    // (the BrisolaAir transfer mode's getTranslation sends an empty one); the
    // handler never gets it.
    bool trailingListAllowed = false;
    // Gets the own arguments only; throws RemoteFault to answer with a fault.
    std::function<platform::Value(const platform::Value::Array& own)> handler;
};

// A method with the platform name and version appended.
RemoteMethod remoteMethod(std::size_t ownArguments, std::function<platform::Value(const platform::Value::Array&)> handler);

// The AMF remoting gateway: reads a POSTed envelope, calls each message's
// method and answers with one "/onResult" or "/onStatus" message per call, in
// order. Whatever the bytes are, answer() returns an envelope and never
// throws: malformed input, an unknown destination or method, a wrong argument
// count or a platform name it does not know become fault objects, and each
// fault is written to the log with the method's name (never its arguments,
// which hold passwords).
class AmfGateway {
public:
    static constexpr std::string_view kDestination = "com.corvane.quenlow.MobileService";

    explicit AmfGateway(const platform::ClassAliasRegistry& aliases) : aliases_(aliases) {}

    // Adds or replaces a method; safe while calls are answered (the admin
    // routes replace methods whose data they change at run time).
    void add(std::string name, RemoteMethod method);
    bool has(std::string_view name) const;

    std::string answer(std::string_view body) const;

private:
    platform::Value call(const std::string& target, const platform::Value& body) const;

    std::shared_ptr<const RemoteMethod> find(std::string_view name) const;

    const platform::ClassAliasRegistry& aliases_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const RemoteMethod>, std::less<>> methods_;
};

// The platform names the application sends for the server.
bool isKnownPlatform(std::string_view name);

}  // namespace demo::backend
