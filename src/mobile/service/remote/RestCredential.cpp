/*
 * Joins user name and password with a colon and encodes them anew at every call, caching nothing.
 */
#include "mobile/service/remote/RestCredential.h"

#include "platform/crypto/Encoding.h"

namespace mobile::service::remote {

std::string RestCredential::authorizationHeader() const {
    std::string plain = userName + ":" + password;
    return "Basic " + platform::base64Encode(std::string_view(plain));
}

}  // namespace mobile::service::remote
