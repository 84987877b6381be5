#include "mobile/service/remote/AbstractURLLoader.h"

#include "common/util/logging/Log.h"
#include "mobile/service/remote/BackendSettings.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/framework/Injector.h"

namespace mobile::service::remote {

using common::util::logging::Log;

AbstractURLLoader::AbstractURLLoader(platform::Injector& injector)
    : Actor(injector), connectionMonitor_(injector.get<ConnectionMonitor>()) {
    if (auto settings = injector.tryGet<BackendSettings>()) settings->applyTrust(client_);
}

void AbstractURLLoader::load(const std::string& url) {
    Log::d("load() ", TAG);
    if (running_) {
        Log::d("load() Already requested.", TAG);
        return;
    }
    const std::string address = connectionMonitor_->validateUrlProtocol(url);
    running_ = true;
    std::function<void(bool)> checked = [this, address](bool connected) {
        if (connected) {
            send(address);
            return;
        }
        Log::w("No connection detected", TAG);
        running_ = false;
        dispatchError();
    };
    connectionMonitor_->checkConnection(platform::whileAlive(lifetime_.tracker(), std::move(checked)));
}

void AbstractURLLoader::send(const std::string& url) {
    platform::HttpRequest request(method, url);
    request.idleTimeoutMs = IDLE_TIMEOUT_MS;
    std::function<void(const platform::HttpResponse&)> done = [this](const platform::HttpResponse& response) {
        finished(response);
    };
    client_.send(std::move(request), platform::whileAlive(lifetime_.tracker(), std::move(done)));
}

void AbstractURLLoader::finished(const platform::HttpResponse& response) {
    running_ = false;
    if (response.ok()) {
        Log::d("handleLoaderComplete()", TAG);
        processResponse(response.body);
        return;
    }
    // errorText never holds the address; a status alone says what the server refused.
    Log::e("handleLoaderIoError(): " +
               (response.completed() ? "HTTP status " + std::to_string(response.status) : response.errorText),
           TAG);
    dispatchError();
}

}  // namespace mobile::service::remote
