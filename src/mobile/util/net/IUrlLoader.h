#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HttpClient.h"

namespace mobile::util::net {

// Loads one request (with the request's idle time-out) and reports the
// response once, on the frame-loop thread, unless cancelled.
class IUrlLoader {
public:
    using Done = std::function<void(const platform::HttpResponse&)>;
    using LoadId = uint64_t;

    virtual ~IUrlLoader() = default;
    virtual LoadId load(const platform::HttpRequest& request, Done onDone) = 0;
    // After cancel nothing is reported for that load.
    virtual void cancel(LoadId id) = 0;
};

// The application's loader: the shared HTTP client.
class HttpUrlLoader : public IUrlLoader {
public:
    explicit HttpUrlLoader(platform::HttpClient& client = platform::HttpClient::shared()) : client_(client) {}
    LoadId load(const platform::HttpRequest& request, Done onDone) override {
        return client_.send(request, std::move(onDone));
    }
    void cancel(LoadId id) override { client_.cancel(id); }

private:
    platform::HttpClient& client_;
};

}  // namespace mobile::util::net
