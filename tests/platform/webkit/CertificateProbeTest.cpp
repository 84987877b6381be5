// The handshake the engine view makes to learn why the engine gave up a load.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "demo/DemoBackendFixture.h"
#include "platform/webkit/TlsTrust.h"

using platform::CertificateProbe;
using platform::chainsToAuthority;

namespace {

// Neither backend's authority is one of the system's: both are refused by it.
class CertificateProbeTest : public demo_tests::DemoBackendTest {
protected:
    struct Outcome {
        bool refused = false;
        bool ownAuthority = false;    // the backend's
        bool otherAuthority = false;  // the second backend's
    };

    // Probes `url` and turns the GLib main context until it has answered;
    // the answer is taken in `done`, which lets the probe go as it runs.
    Outcome probe(const std::string& url) {
        std::optional<Outcome> outcome;
        std::unique_ptr<CertificateProbe> probe;
        probe = std::make_unique<CertificateProbe>(url, [&](GTlsCertificate* refused) {
            probe.reset();
            Outcome o;
            o.refused = refused != nullptr;
            o.ownAuthority = chainsToAuthority(refused, "127.0.0.1", backend().authorityFile());
            o.otherAuthority = chainsToAuthority(refused, "127.0.0.1", other.authorityFile());
            outcome = o;
        });
        while (!outcome) g_main_context_iteration(nullptr, TRUE);
        return *outcome;
    }

    demo_tests::BackendProcess other;
};

TEST_F(CertificateProbeTest, TellsTheRefusedCertificateOfEachAuthorityAndNoneOfAServerThatIsNotThere) {
    demo_tests::BackendProcess stopped;
    const std::string gone = stopped.url("/quenlowPHP/check.php");
    stopped.stop();
    struct Case {
        std::string name, url;
        bool refused, ownAuthority, otherAuthority;
    } cases[] = {
        {"the backend", backend().url("/quenlowPHP/check.php"), true, true, false},
        {"another backend", other.url("/quenlowPHP/check.php"), true, false, true},
        {"a stopped server", gone, false, false, false},
    };
    for (const Case& c : cases) {
        Outcome o = probe(c.url);
        EXPECT_EQ(o.refused, c.refused) << c.name;
        EXPECT_EQ(o.ownAuthority, c.ownAuthority) << c.name;
        EXPECT_EQ(o.otherAuthority, c.otherAuthority) << c.name;
    }
}

TEST_F(CertificateProbeTest, AProbeLetGoBeforeItsAnswerNeverAnswers) {
    bool answered = false;
    auto early = std::make_unique<CertificateProbe>(other.url("/"), [&](GTlsCertificate*) { answered = true; });
    early.reset();
    // A second probe to the same server, answered: the first had its turn.
    EXPECT_TRUE(probe(other.url("/")).refused);
    EXPECT_FALSE(answered);
}

}  // namespace
