#pragma once

#include <filesystem>
#include <functional>
#include <string>

typedef struct _GTlsCertificate GTlsCertificate;

namespace platform {

// True when `certificate` (with the chain the peer sent) is issued, directly
// or through intermediates, by an authority of the PEM file `authorityFile`,
// is valid now and names `host`. False for anything else, an unreadable file
// included (said once as a warning per call).
bool chainsToAuthority(GTlsCertificate* certificate, const std::string& host,
                       const std::filesystem::path& authorityFile);

// A TLS handshake of our own with the server of an https address, to learn
// whether the system's authorities accept the certificate it presents for
// its host, as the engine's check would. No request is sent: the handshake
// ends at the certificate. `done` gets the certificate when the system does
// not accept it, null when it does or when no handshake was reached (the
// server is not there, it speaks no TLS). It runs on the GLib main context
// (the engine's poller turns it), never from within the constructor.
// Destroying the probe cancels it: `done` is then never called; `done` may
// destroy the probe.
class CertificateProbe {
public:
    using Done = std::function<void(GTlsCertificate* refused)>;
    CertificateProbe(const std::string& url, Done done);
    ~CertificateProbe();
    CertificateProbe(const CertificateProbe&) = delete;
    CertificateProbe& operator=(const CertificateProbe&) = delete;

    struct State;

private:
    State* state_;
};

}  // namespace platform
