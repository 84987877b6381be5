#pragma once

#include <string>

namespace mobile::service::remote {

// The backend's addresses, built anew at every read from the host, the
// server version and the https switch (see ServerImpl).
class Server {
public:
    virtual ~Server() = default;
    virtual std::string remotingUrl() const = 0;
    virtual std::string RESTfulUrl() const = 0;
};

}  // namespace mobile::service::remote
