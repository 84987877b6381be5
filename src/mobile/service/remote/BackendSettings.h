#pragma once

#include <filesystem>
#include <string>

#include "mobile/service/remote/RestCredential.h"
#include "platform/io/Properties.h"

namespace platform {
class HttpClient;
}

namespace mobile::service::remote {

// The backend settings of the build, from config/brisola_mobile.properties:
//   rest_user_name, rest_password  the REST interface's Basic credential
//   guest_password                 the password of every guest account
//   certificate_authority_file     a PEM file of the authorities to trust for
//                                  every HTTPS exchange (relative to the
//                                  application folder); empty: the system's
//   personalised_provider_id       the supplier of personalised products
// None of them is ever logged.
struct BackendSettings {
    RestCredential restCredential;
    std::string guestPassword;
    // The supplier of personalised products as the preview calls name it.
    std::string personalisedProviderId;
    std::filesystem::path certificateAuthorityFile;  // empty: the system trust store

    static BackendSettings fromProperties(const platform::Properties& properties,
                                          const std::filesystem::path& applicationFolder);
    // Makes the client, and the native side's background uploads, trust the
    // configured authority (TLS stays verified).
    void applyTrust(platform::HttpClient& http) const;
};

}  // namespace mobile::service::remote
