/*
 * Makes and keeps the backend's TLS files with OpenSSL: an authority that signs itself, and a
 * server certificate signed by it. ensureCertificates is the way in. It returns a complete set as
 * it stands when the server certificate names the checked hosts, else has the stored authority
 * issue a new one, and makes everything anew when neither works. Keys and certificates reach the
 * disk through writePem, and a failure found by check ends the start as an exception.
 */
#include "demo/backend/Certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace demo::backend {

namespace {

namespace fs = std::filesystem;

// With these deleters a unique_ptr releases the OpenSSL object on every way out, including a throw
// from check halfway through building a certificate.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// OpenSSL and stdio report failure by return value; this turns it into the std::runtime_error that
// ensureCertificates promises, with the failed step in its text.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificate set-up failed: ") + what);
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// The context carries subject and issuer because some values are computed from them: "hash" is
// taken from the subject's public key, "keyid" from the issuer's key identifier. The public key
// must therefore be set before this is called.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(ext);
}

Cert makeCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    Cert cert(X509_new());
    check(cert != nullptr, "certificate");
    // The version field counts from zero: 2 means X.509 version 3, the one that may carry
    // extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, so a client whose clock runs a little behind accepts a new
    // certificate, and for 825 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Brisola demo backend"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    return cert;
}

// Writes through a temporary file and a rename, so a crash never leaves half
// a PEM file that a later start would take for a finished one.
template <class Write>
void writePem(const fs::path& path, bool secret, Write write) {
    fs::path tmp = path;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    check(f != nullptr, "cannot open a file in the data folder");
    // The rights are narrowed while the file is still empty, before the first byte of the key goes
    // in.
    if (secret) fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    bool ok = write(f);
    // fclose writes out what is still buffered, so its result counts too. It stands before "&& ok"
    // so that the file is closed even when the write failed.
    ok = (std::fclose(f) == 0) && ok;
    check(ok, "cannot write a PEM file");
    fs::rename(tmp, path);
}

void writeKey(const fs::path& path, EVP_PKEY* key) {
    writePem(path, true, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

void writeCert(const fs::path& path, X509* cert) {
    writePem(path, false, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
}

// The names the server certificate is for: the loopback address, "localhost"
// and the retailer web shop's call back to the application, "app." before
// the shop's host ("localhost" with the backend's port).
constexpr const char* kServerNames = "IP:127.0.0.1,DNS:localhost,DNS:app.localhost";
// The host names of kServerNames without the IP address, as X509_check_host compares names only. A
// name added above also belongs here, or older certificates without it stay in use.
constexpr const char* kCheckedHosts[] = {"localhost", "app.localhost"};

// A server certificate signed by the authority, written with its key.
void issueServerCertificate(const CertificateFiles& files, EVP_PKEY* caKey, X509* ca, long serial) {
    Key key = makeKey();
    Cert cert = makeCertificate(key.get(), "127.0.0.1", serial);
    // Must equal the authority's subject, by which a client finds the signer.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ca));
    addExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), ca, NID_subject_alt_name, kServerNames);
    addExtension(cert.get(), ca, NID_authority_key_identifier, "keyid");
    check(X509_sign(cert.get(), caKey, EVP_sha256()) > 0, "signing the server certificate");
    writeKey(files.privateKey, key.get());
    writeCert(files.certificate, cert.get());
}

void makeAll(const CertificateFiles& files, const fs::path& authorityKey) {
    Key caKey = makeKey();
    Cert ca = makeCertificate(caKey.get(), "Brisola demo authority", 1);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Added before any server certificate is issued, whose "keyid" extension copies this
    // identifier.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the authority");

    writeKey(authorityKey, caKey.get());
    issueServerCertificate(files, caKey.get(), ca.get(), 2);
    // The authority last: its presence marks a complete set.
    writeCert(files.authority, ca.get());
}

struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};

template <class T, class Read>
T readPem(const fs::path& path, Read read) {
    // A file that does not open gives a null result, just like one that does not parse, so callers
    // test one thing.
    std::unique_ptr<FILE, FileClose> f(std::fopen(path.c_str(), "rb"));
    return T(f ? read(f.get(), nullptr, nullptr, nullptr) : nullptr);
}

// True when the server certificate names every host it is served for.
bool namesEveryHost(const fs::path& certificate) {
    Cert cert = readPem<Cert>(certificate, PEM_read_X509);
    if (!cert) return false;
    for (const char* host : kCheckedHosts)
        if (X509_check_host(cert.get(), host, 0, 0, nullptr) != 1) return false;
    return true;
}

// A server certificate of an older start that names fewer hosts is issued
// again by the same authority, so clients go on trusting it; true when done.
bool reissueServerCertificate(const CertificateFiles& files, const fs::path& authorityKey) {
    Key caKey = readPem<Key>(authorityKey, PEM_read_PrivateKey);
    Cert ca = readPem<Cert>(files.authority, PEM_read_X509);
    // The key must belong to this very authority; signing with another would give a certificate
    // that clients trusting ca.pem refuse.
    if (!caKey || !ca || X509_check_private_key(ca.get(), caKey.get()) != 1) return false;
    // The time in seconds serves as serial number, which keeps it apart from the 1 and 2 that
    // makeAll gives out.
    issueServerCertificate(files, caKey.get(), ca.get(), static_cast<long>(std::time(nullptr)));
    return true;
}

}  // namespace

CertificateFiles CertificateFiles::in(const fs::path& folder) {
    return {folder / "ca.pem", folder / "server.pem", folder / "server-key.pem"};
}

CertificateFiles ensureCertificates(const fs::path& folder) {
    CertificateFiles files = CertificateFiles::in(folder);
    std::error_code ec;
    const fs::path authorityKey = folder / "ca-key.pem";
    // With an error code, a file that cannot be looked up counts as absent instead of throwing.
    // The authority's key is not asked for, since it is needed only to issue again.
    if (fs::exists(files.authority, ec) && fs::exists(files.certificate, ec) && fs::exists(files.privateKey, ec)) {
        if (namesEveryHost(files.certificate) || reissueServerCertificate(files, authorityKey)) return files;
    }
    fs::create_directories(folder);
    // This replaces the authority as well, so clients have to trust the new ca.pem.
    makeAll(files, authorityKey);
    return files;
}

}  // namespace demo::backend
