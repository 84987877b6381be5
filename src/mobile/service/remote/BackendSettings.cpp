/*
 * Reads the backend's credentials and certificate path from the properties once, then hands the
 * certificate to both HTTP stacks on request; a missing property becomes an empty string, not an
 * error.
 */
#include "mobile/service/remote/BackendSettings.h"

#include "platform/native/NativeRuntime.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::remote {

BackendSettings BackendSettings::fromProperties(const platform::Properties& properties,
                                                const std::filesystem::path& applicationFolder) {
    BackendSettings s;
    s.restCredential.userName = properties.get("rest_user_name", "");
    s.restCredential.password = properties.get("rest_password", "");
    s.guestPassword = properties.get("guest_password", "");
    s.personalisedProviderId = properties.get("personalised_provider_id", "");
    std::string ca = properties.get("certificate_authority_file", "");
    if (!ca.empty()) {
        std::filesystem::path path(ca);
        // With the application folder /app, "certs/ca.pem" becomes /app/certs/ca.pem, while
        // "/etc/ca.pem" stays as it is. An empty value skips this, since joining it would yield
        // the folder itself and applyTrust would no longer see an empty path.
        s.certificateAuthorityFile = path.is_absolute() ? path : applicationFolder / path;
    }
    return s;
}

void BackendSettings::applyTrust(platform::HttpClient& http) const {
    if (certificateAuthorityFile.empty()) return;
    http.setCaFile(certificateAuthorityFile);
    // The native background uploads reach the same backend.
    platform::NativeRuntime::current().trustAuthority(certificateAuthorityFile.string());
}

}  // namespace mobile::service::remote
