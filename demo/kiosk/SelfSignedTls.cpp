/*
 * Builds an EC key and an X.509 certificate signed with that same key, saves the certificate as
 * PEM and loads both into a server context. The private key is not written out, so every call
 * makes a new identity and a client needs the file from that same call.
 */
#include "demo/kiosk/SelfSignedTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace demo::kiosk {

namespace {

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
    if (!ext) throw std::runtime_error("self-signed certificate: bad extension " + std::string(value));
    // -1 appends at the end; the certificate keeps its own copy, so the local extension is freed
    // next.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

SSL_CTX* makeSelfSignedServerContext(const std::string& commonName, const std::string& altNames,
                                     const std::filesystem::path& certFile, long validSeconds) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) {
        EVP_PKEY_free(key);
        X509_free(cert);
        throw std::runtime_error("self-signed certificate: no key");
    }
    SSL_CTX* ctx = nullptr;
    try {
        // X.509 versions count from zero: 2 means v3, the version that allows extensions.
        X509_set_version(cert, 2);
        // The mask keeps the serial from going negative where long has 32 bits: 0xFFFFFFFF becomes
        // 0x7FFFFFFF.
        ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::random_device{}() & 0x7fffffff));
        // A client whose clock runs up to an hour behind still finds the certificate valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), validSeconds);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                   -1, -1, 0);
        X509_set_issuer_name(cert, name);
        addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, NID_subject_alt_name, altNames.c_str());
        // Signing comes last since the signature covers the fields and extensions set above;
        // changing one afterwards would invalidate it.
        X509_sign(cert, key, EVP_sha256());

        FILE* f = std::fopen(certFile.c_str(), "w");
        if (!f) throw std::runtime_error("self-signed certificate: cannot write " + certFile.string());
        PEM_write_X509(f, cert);
        std::fclose(f);

        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
    } catch (...) {
        X509_free(cert);
        EVP_PKEY_free(key);
        throw;
    }
    // The context holds its own references to both, so only the local ones are dropped here.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ctx;
}

}  // namespace demo::kiosk
