#include "platform/webkit/TlsTrust.h"

#include <gio/gio.h>

#include "platform/core/Diagnostics.h"

namespace platform {

bool chainsToAuthority(GTlsCertificate* certificate, const std::string& host,
                       const std::filesystem::path& authorityFile) {
    if (!certificate || host.empty() || authorityFile.empty()) return false;
    GError* failure = nullptr;
    GTlsDatabase* authorities = g_tls_file_database_new(authorityFile.c_str(), &failure);
    if (!authorities) {
        warn("WebKitWebView", std::string("cannot read the certificate authority: ") + failure->message);
        g_error_free(failure);
        return false;
    }
    GSocketConnectable* identity = g_network_address_new(host.c_str(), 0);
    GTlsCertificateFlags faults =
        g_tls_database_verify_chain(authorities, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity,
                                    nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &failure);
    bool trusted = !failure && faults == 0;
    if (failure) g_error_free(failure);
    g_object_unref(identity);
    g_object_unref(authorities);
    return trusted;
}

}  // namespace platform
