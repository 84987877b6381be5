#pragma once

#include <filesystem>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace demo::kiosk {

// A TLS server context with a fresh self-signed P-256 certificate (a CA
// certificate, so that a client can trust it directly) for `commonName` and the
// subject alternative names `altNames` (e.g. "DNS:localhost,IP:127.0.0.1"),
// valid from an hour ago for `validSeconds`. The certificate is written as PEM
// to `certFile` for the client's CA setting. Throws std::runtime_error when it
// cannot be made. The caller frees the context with SSL_CTX_free.
SSL_CTX* makeSelfSignedServerContext(const std::string& commonName, const std::string& altNames,
                                     const std::filesystem::path& certFile, long validSeconds);

}  // namespace demo::kiosk
