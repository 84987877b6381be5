#pragma once

#include <string>

namespace mobile::service::remote {

// The Basic credential the REST interface expects (settings of the build;
// never logged).
struct RestCredential {
    std::string userName;
    std::string password;

    // "Basic " and the Base64 form of "user:password".
    std::string authorizationHeader() const;
};

}  // namespace mobile::service::remote
