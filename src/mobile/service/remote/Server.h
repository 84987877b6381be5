#pragma once

#include <string>

namespace mobile::service::remote {

// The backend's addresses, built anew at every read from the host, the
// server version and the https switch (see ServerImpl).
class Server {
public:
    virtual ~Server() = default;
    // The backend's base address (scheme, host, base path, server version,
    // "/"): the REST address without its "web/app.php".
    virtual std::string baseUrl() const {
        const std::string rest = RESTfulUrl();
        const std::string tail = "web/app.php";
        return rest.size() >= tail.size() && rest.compare(rest.size() - tail.size(), tail.size(), tail) == 0
                   ? rest.substr(0, rest.size() - tail.size())
                   : rest;
    }
    virtual std::string remotingUrl() const = 0;
    virtual std::string RESTfulUrl() const = 0;
    // The legacy upload script ("image_utils/save_image.php" under the base path).
    virtual std::string mediaUploadUrl() const = 0;
};

}  // namespace mobile::service::remote
