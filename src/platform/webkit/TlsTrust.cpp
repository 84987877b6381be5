#include "platform/webkit/TlsTrust.h"

#include <gio/gio.h>

#include <memory>

#include "platform/core/Diagnostics.h"
#include "platform/webkit/WebKitEngine.h"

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

// What the handshake learnt, alive until the connection attempt has ended
// (also when it was cancelled); `owner` is the probe while it is there.
struct CertificateProbe::State {
    CertificateProbe* owner;
    Done done;
    GCancellable* cancellable = g_cancellable_new();
    GTlsCertificate* refused = nullptr;

    ~State() {
        if (refused) g_object_unref(refused);
        g_object_unref(cancellable);
    }
    // The attempt has ended: the probe, if still there, hears what it learnt.
    void finish() {
        if (!owner) return;
        owner->state_ = nullptr;
        owner = nullptr;
        // `done` may destroy the probe, which no longer refers to this.
        Done last = std::move(done);
        last(refused);
    }
};

namespace {

constexpr unsigned kTimeoutSeconds = 20;

// GIO asks only about a certificate its authorities do not accept: keep it,
// and end the handshake there.
gboolean keepRefused(GTlsConnection*, GTlsCertificate* certificate, GTlsCertificateFlags, gpointer data) {
    auto* state = static_cast<CertificateProbe::State*>(data);
    if (!state->refused) state->refused = G_TLS_CERTIFICATE(g_object_ref(certificate));
    return FALSE;
}

void onEvent(GSocketClient*, GSocketClientEvent event, GSocketConnectable*, GIOStream* connection, gpointer data) {
    if (event == G_SOCKET_CLIENT_TLS_HANDSHAKING && G_IS_TLS_CONNECTION(connection))
        g_signal_connect(connection, "accept-certificate", G_CALLBACK(keepRefused), data);
}

void onConnected(GObject* client, GAsyncResult* result, gpointer data) {
    std::unique_ptr<CertificateProbe::State> state(static_cast<CertificateProbe::State*>(data));
    GError* failure = nullptr;
    if (GSocketConnection* connection = g_socket_client_connect_to_uri_finish(G_SOCKET_CLIENT(client), result, &failure))
        g_object_unref(connection);
    if (failure) g_error_free(failure);
    state->finish();
}

}  // namespace

CertificateProbe::CertificateProbe(const std::string& url, Done done) : state_(new State{this, std::move(done)}) {
    // GLib settles where its runtime files go at its first use: a probe made
    // before any page must not leave the engine's files under the home folder.
    WebKitEngine::prepareEnvironment();
    GSocketClient* client = g_socket_client_new();
    g_socket_client_set_tls(client, TRUE);
    // A server that takes the connection but never answers ends the probe too.
    g_socket_client_set_timeout(client, kTimeoutSeconds);
    g_signal_connect(client, "event", G_CALLBACK(onEvent), state_);
    // The attempt holds the client until it ends.
    g_socket_client_connect_to_uri_async(client, url.c_str(), 443, state_->cancellable, onConnected, state_);
    g_object_unref(client);
}

CertificateProbe::~CertificateProbe() {
    if (!state_) return;
    state_->owner = nullptr;
    state_->done = nullptr;
    g_cancellable_cancel(state_->cancellable);
}

}  // namespace platform
