#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/framework/Actor.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::remote {

class ConnectionMonitor;

// A service that downloads one address at a time as plain text.
//
// load(url) makes the address https while the backend speaks it, asks the
// connection monitor, and sends the loader's method with an idle time-out of
// 30 s. Exactly one of processResponse (a 2xx answer's body) and
// dispatchError (no connection, a transport failure or an error status)
// follows each accepted load, later, never inside the call; a load asked for
// while one runs is logged and ignored. Nothing is called back after the
// loader is destroyed. TLS is verified, against the build's certificate
// authority when one is configured.
class AbstractURLLoader : public platform::Actor {
public:
    static constexpr const char* TAG = "AbstractURLLoader";
    static constexpr double IDLE_TIMEOUT_MS = 30000;

    explicit AbstractURLLoader(platform::Injector& injector);
    virtual ~AbstractURLLoader() = default;

    bool isRunning() const { return running_; }

protected:
    void load(const std::string& url);
    virtual void processResponse(const std::string& data) { (void)data; }
    virtual void dispatchError() {}

    std::string dataFormat = "text";
    std::string method = "GET";

private:
    void send(const std::string& url);
    void finished(const platform::HttpResponse& response);

    std::shared_ptr<ConnectionMonitor> connectionMonitor_;
    platform::HttpClient client_;
    bool running_ = false;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::service::remote
