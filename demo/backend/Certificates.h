#pragma once

#include <filesystem>

namespace demo::backend {

// The TLS files of the backend, all in one folder.
struct CertificateFiles {
    std::filesystem::path authority;  // "ca.pem": what clients trust
    std::filesystem::path certificate;  // "server.pem"
    std::filesystem::path privateKey;   // "server-key.pem", readable by the owner only

    static CertificateFiles in(const std::filesystem::path& folder);
};

// Makes, on first start, a certificate authority and a server certificate
// signed by it for IP:127.0.0.1, DNS:localhost and DNS:app.localhost (the
// web shop's call back to the application); later starts reuse the files,
// so clients keep trusting the same authority, and issue the server
// certificate again when it names fewer of those hosts (one of an older
// start). The authority's key is kept (owner-only) beside it. Files are written whole or not at all.
// std::runtime_error when OpenSSL or the file system fails.
CertificateFiles ensureCertificates(const std::filesystem::path& folder);

}  // namespace demo::backend
