// The application's backend settings against the demo backend over real
// TLS: the server and authority named in config/brisola_mobile.properties
// reach the connectivity probe; without the authority the probe fails,
// since certificates are always verified.
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "demo/DemoBackendFixture.h"
#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/ApplicationBackendProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/NetworkState.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/util/net/IUrlLoader.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace demo_tests {
namespace {

using namespace mobile::service;

// Puts the application's own settings, trust and connection classes in front of the fixture's
// backend, in place of the fixture's client.
class BackendTrust : public DemoBackendTest {
protected:
    // The folders are set for the whole process, and the one set by probeWith() is deleted when it
    // returns.
    void TearDown() override { platform::Folders::reset(); }

    // The probe's verdict with an application folder whose settings name
    // the demo backend and, when asked, its authority.
    bool probeWith(bool namingTheAuthority) {
        test_support::ScopedTempFolder app{"brisola-trust-app"};
        std::filesystem::create_directories(app.path() / "config");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // load() reads it. Without the authority the key stays, with an empty value.
        std::ofstream(app.path() / "config/brisola_mobile.properties")
            << "retailer_choice_method=retailer_driven\nuser_group_id=4711\n"
            << "server_domain=127.0.0.1:" << backend().port() << "\n"
            << "certificate_authority_file=" << (namingTheAuthority ? backend().authorityFile().string() : "")
            << "\n";
        platform::Folders::set(platform::Folders::Kind::Application, app.path());

        auto properties = std::make_shared<local::ApplicationPropertiesImpl>();
        properties->load();
        platform::HttpClient http(platform::FrameLoop::main());
        // Is handed the client alone, so the authority can reach it only through the application
        // folder, which has to be set before this call.
        mobile::controller::startup::applyBackendTrust(http);
        remote::ApplicationBackendProperties backendProperties(properties);
        remote::ConnectionMonitorImpl monitor(std::make_shared<remote::AlwaysOnline>(),
                                              std::make_shared<mobile::util::net::HttpUrlLoader>(http));
        remote::ServerImpl server(backendProperties, monitor);
        EXPECT_EQ(server.connectionMonitorUrl(),
                  "https://127.0.0.1:" + std::to_string(backend().port()) + "/quenlowPHP/check.php");

        // Stays empty until the probe answers, which keeps a refusal apart from no answer at all.
        std::optional<bool> verdict;
        monitor.start(server.connectionMonitorUrl());
        monitor.checkConnection([&](bool connected) { verdict = connected; });
        // Nothing runs in the background here: the client has to be polled and the frame loop
        // turned for the callback to arrive. The bound ends a probe that never answers.
        for (int i = 0; i < 20000 && !verdict; ++i) {
            http.waitAndPoll(5);
            platform::FrameLoop::main().turn(false);
        }
        EXPECT_TRUE(verdict.has_value()) << "the probe never answered";
        // Silence also gives false, the result the refusal test hopes for; the check above is what
        // makes that test fail then.
        return verdict.value_or(false);
    }
};

TEST_F(BackendTrust, TheConfiguredAuthorityLetsTheProbeThrough) { EXPECT_TRUE(probeWith(true)); }

TEST_F(BackendTrust, WithoutTheAuthorityTheDemoCertificateIsRefused) { EXPECT_FALSE(probeWith(false)); }

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Null when the file is missing or holds no certificate; otherwise the caller frees the result.
X509* readCertificate(const std::filesystem::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    return cert;
}

// A server certificate as an older backend issued it, for 127.0.0.1 and
// "localhost" alone, signed by the state's own authority.
void writeOlderServerCertificate(const std::filesystem::path& tls) {
    FILE* f = std::fopen((tls / "ca-key.pem").c_str(), "rb");
    // A failed ASSERT leaves this helper alone, and the calling test goes on.
    ASSERT_TRUE(f);
    EVP_PKEY* caKey = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    X509* ca = readCertificate(tls / "ca.pem");
    ASSERT_TRUE(caKey && ca);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows the extension with
    // the host names.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 2);
    // Valid from an hour ago, so a small clock difference does not matter, until 86400 seconds,
    // one day, from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    // The issuer must equal the authority's subject, or clients could not link the two.
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, ca, cert, nullptr, nullptr, 0);
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    X509_add_ext(cert, names, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(names);
    // Signed last, because the signature covers the names, dates and key set above.
    ASSERT_GT(X509_sign(cert, caKey, EVP_sha256()), 0);
    FILE* out = std::fopen((tls / "server.pem").c_str(), "wb");
    PEM_write_X509(out, cert);
    std::fclose(out);
    // The key is replaced along with the certificate: a server cannot use a certificate with
    // another certificate's key.
    out = std::fopen((tls / "server-key.pem").c_str(), "wb");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(caKey);
}

// A state folder kept from an older backend, whose server certificate names
// no "app.localhost" (the web shop's call back to the application), gets one
// that does from the same authority: its clients go on trusting it.
TEST(BackendCertificates, AnOlderServerCertificateIsIssuedAgainForEveryHostByTheSameAuthority) {
    test_support::ScopedTempFolder state{"brisola-demo-tls"};
    // The backends run in blocks of their own, so the first has stopped before its files are
    // replaced and the second has finished its start before they are read.
    const auto tls = state.path() / "tls";
    { BackendProcess first({"--state", state.path().string()}); }
    writeOlderServerCertificate(tls);
    // Read between the two starts, to be compared with what the second one leaves.
    const std::string authority = fileText(tls / "ca.pem");
    { BackendProcess again({"--state", state.path().string()}); }
    EXPECT_EQ(fileText(tls / "ca.pem"), authority) << "the authority was made anew";
    X509* cert = readCertificate(tls / "server.pem");
    X509* ca = readCertificate(tls / "ca.pem");
    ASSERT_TRUE(cert && ca);
    // These checks give 1 for a match, 0 for none and a negative number for an error, hence the
    // comparison with 1. The older certificate would fail this one, while the next two make sure
    // that its names were kept.
    EXPECT_EQ(X509_check_host(cert, "app.localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_host(cert, "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(cert, "127.0.0.1", 0), 1);
    EVP_PKEY* caKey = X509_get_pubkey(ca);
    // Checks the signature against the authority's key; a matching issuer name alone would not
    // prove who signed.
    EXPECT_EQ(X509_verify(cert, caKey), 1) << "not signed by the state's authority";
    EVP_PKEY_free(caKey);
    X509_free(cert);
    X509_free(ca);
}

}  // namespace
}  // namespace demo_tests
