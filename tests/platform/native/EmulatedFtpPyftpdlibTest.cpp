// The emulated FTP client against an FTP server it was not written with:
// Debian's pyftpdlib (package python3-pyftpdlib, with python3-openssl for
// FTPS), started on 127.0.0.1 by the test. Skipped where it is not installed.
//
// pyftpdlib 1.5 drops a protected data connection whose TLS handshake starts
// before the transfer command, which is how libcurl 7.88 opens it (curl's own
// command line fails the same way), so with this server FTPS is checked up to
// the protected login and folder change; protected transfers are covered by
// the loopback server of EmulatedFtpTest.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NativeTestSupport.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/CapturedDiagnostics.h"
#include "support/ScopedTempFolder.h"

// POSIX leaves it to the program to declare this variable; posix_spawn gets it so that the server
// inherits the test's environment.
extern char** environ;

using namespace platform;
using native_test::StatusLog;
using test_support::ScopedTempFolder;
namespace fs = std::filesystem;

namespace {

// Each list pairs the success with the failure, so a wait ends at whichever comes first and a
// failed operation does not have to run into the time limit.
const std::vector<std::string> kConnect = {"FTPClient.ConnectionEstablished", "FTPClient.ConnectionFailed"};
const std::vector<std::string> kUpload = {"FTPClient.UploadComplete", "FTPClient.UploadFailed"};
const std::vector<std::string> kDownload = {"FTPClient.DownloadComplete", "FTPClient.DownloadFailed"};

// Takes the folder, user, password, certificate and key as arguments; an empty certificate selects
// the plain FTP handler. Port 0 lets the system choose, and the chosen port is the first line
// printed. The flush is needed because Python buffers output to a pipe, and the test would
// otherwise wait for a line that serve_forever never lets out. The short auth_failed_timeout keeps
// refused logins from slowing the tests.
constexpr const char* kServerScript = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer
root, user, password, cert, key = sys.argv[1:6]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if cert:
    from pyftpdlib.handlers import TLS_FTPHandler
    class Handler(TLS_FTPHandler):
        pass
    Handler.certfile = cert
    Handler.keyfile = key
    Handler.tls_control_required = True
    Handler.tls_data_required = True
else:
    from pyftpdlib.handlers import FTPHandler
    class Handler(FTPHandler):
        pass
Handler.authorizer = authorizer
Handler.banner = "kiosk ready"
Handler.auth_failed_timeout = 0.05
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

// The Debian interpreter that has the packages, or "".
std::string debianPython() {
    // A candidate must be executable and able to import both modules; the import is tried in a
    // child process, whose exit status is 0 only on success. OpenSSL is required even for the
    // plain FTP tests, so one answer holds for the whole fixture.
    for (const char* p : {"/usr/bin/python3", "/bin/python3"}) {
        if (::access(p, X_OK) != 0) continue;
        std::string probe = std::string(p) + " -c 'import pyftpdlib, OpenSSL' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return p;
    }
    return "";
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
bool writeCertificate(const fs::path& certFile, const fs::path& keyFile) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) return false;
    X509* x = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows the extensions added
    // below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 4711);
    // Valid from an hour ago until a day from now, so a small difference between clocks does not
    // matter.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // The issuer is the certificate's own subject, and below it is signed with its own key: that
    // makes it self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, x, x, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
        X509_add_ext(x, ext, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it.
    X509_sign(x, key, EVP_sha256());
    bool ok = false;
    if (FILE* f = std::fopen(certFile.c_str(), "w")) {
        ok = PEM_write_X509(f, x) == 1;
        std::fclose(f);
    }
    if (FILE* f = std::fopen(keyFile.c_str(), "w")) {
        ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
    }
    X509_free(x);
    EVP_PKEY_free(key);
    return ok;
}

// pyftpdlib serving `root` to one account, plain FTP or FTPS only.
class PyftpdlibServer {
public:
    // Starts the server process and waits for its port. An early return leaves port_ at 0 and pid_
    // at -1, which callers see as a server that did not start and the destructor as nothing to
    // stop.
    PyftpdlibServer(const std::string& python, const fs::path& work, const fs::path& root, bool tls) {
        fs::path script = work / "kiosk_ftp.py";
        // The temporary stream is closed at the end of the statement, so the script is complete on
        // disk before Python opens it.
        std::ofstream(script) << kServerScript;
        std::string cert, key;
        if (tls) {
            caFile_ = (work / "kiosk-cert.pem").string();
            key = (work / "kiosk-key.pem").string();
            if (!writeCertificate(caFile_, key)) return;
            cert = caFile_;
        }
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server's standard output becomes the pipe's write end, from which the port is read
        // below.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The server's session log stays in the work folder.
        std::string logFile = (work / "kiosk_ftp.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The order must match the script's sys.argv[1:6]. For plain FTP the certificate and key
        // are passed as empty arguments, so that the script still finds five.
        std::vector<std::string> argv = {python, script.string(), root.string(), "kiosk", "s3cret!", cert, key};
        std::vector<char*> cargv;
        // The pointers lead into the strings of argv, which therefore must not change until the
        // spawn is done. The list has to end with a null pointer.
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // The pid is not defined after a failed spawn, so it is set back to the value the
        // destructor ignores.
        if (posix_spawn(&pid_, python.c_str(), &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The server prints its port once it listens.
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        // Ends at the first newline, after 15 seconds without output, or at end of file. The last
        // works because the parent has closed its own write end: if the server dies early, read
        // returns 0. The line may come in pieces, so they are collected.
        while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
            char buf[64];
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        ::close(out[0]);
        // Without any output this gives 0, the value start() takes for a failed start.
        port_ = std::atoi(line.c_str());
    }
    ~PyftpdlibServer() {
        // The guard matters: kill with pid -1 would signal every process the user may signal.
        // Waiting afterwards reaps the child, so the server is gone before its folder is removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    const std::string& caFile() const { return caFile_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string caFile_;
};

// A file that cannot be opened reads as an empty string, so a missing upload shows up as a content
// mismatch.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs one server process and one emulated device per test. SetUp finds the interpreter, then a
// test calls start(), client() and connect() in that order, as each uses what the one before has
// set up.
class PyftpdlibTest : public ::testing::Test {
protected:
    void SetUp() override {
        python = debianPython();
        // Skipping in SetUp keeps the test body from running, so the bodies can rely on a usable
        // interpreter.
        if (python.empty()) GTEST_SKIP() << "python3-pyftpdlib and python3-openssl are not installed";
        // The client logs in to the Mobile folder, so it has to exist under the server's root
        // before the first connection.
        fs::create_directories(root.path() / "srv" / "Mobile");
    }
    void start(bool tls) {
        server = std::make_unique<PyftpdlibServer>(python, root.path(), root.path() / "srv", tls);
        ASSERT_GT(server->port(), 0) << "pyftpdlib did not start";
    }
    // Needs a started server for its CA file, which is empty for plain FTP. Each call replaces the
    // runtime and the log, so connect() and await() belong to the latest client.
    std::shared_ptr<NativeContext> client() {
        EmulatedDeviceOptions o;
        o.ftpsCaFile = server->caFile();
        runtime = std::make_unique<EmulatedDeviceRuntime>(o);
        auto c = runtime->createContext("id", "FTPClient");
        log = std::make_unique<StatusLog>(*c);
        return c;
    }
    // Returns the level of the status, or "no answer" when none came in time, so a failed
    // comparison prints what happened and no caller has to handle null.
    std::string connect(NativeContext& c, bool secure, bool passive, const std::string& password = "s3cret!") {
        c.call("connect", {Value("127.0.0.1"), Value(server->port()), Value("kiosk"), Value(password),
                           Value("Mobile"), Value(secure), Value(passive)});
        auto s = log->waitFor(kConnect, 15000);
        return s ? s->level : "no answer";
    }
    std::string await(const std::vector<std::string>& levels) {
        auto s = log->waitFor(levels, 15000);
        return s ? s->level : "no answer";
    }

    std::string python;
    // Members are destroyed in reverse order: the folder is declared before the server so that the
    // process has stopped before its files are deleted.
    ScopedTempFolder root{"ane-pyftpdlib"};
    std::unique_ptr<PyftpdlibServer> server;
    std::unique_ptr<EmulatedDeviceRuntime> runtime;
    std::unique_ptr<StatusLog> log;
};

}  // namespace

TEST_F(PyftpdlibTest, KioskExchangeOverPassiveAndActiveFtp) {
    struct Case {
        bool secure, passive;
    } cases[] = {{false, true}, {false, false}};
    // Fixed patterns make a failure repeatable. The key's 32 bytes, the length AES-256 needs, run
    // from 3 to 7 * 31 + 3 = 220; the photo's values wrap at 256, so it holds every byte value and
    // would show any text conversion.
    std::vector<uint8_t> key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(7 * i + 3);
    std::string photo(200 * 1024, '\0');
    for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 13);
    auto photoPath = root.write("photo.jpg", photo);
    int n = 0;
    for (auto& k : cases) {
        // Both cases share the server started in the first round; the counter n keeps their file
        // names apart, so a check cannot pass on a file left by the earlier round.
        if (!server) start(false);
        SCOPED_TRACE(std::string(k.secure ? "FTPS" : "FTP") + (k.passive ? " passive" : " active"));
        auto c = client();
        ASSERT_EQ(connect(*c, k.secure, k.passive), "FTPClient.ConnectionEstablished");
        std::string request = "req" + std::to_string(++n) + ".xml";
        c->call("uploadText", {Value("<request id=\"1\"/>"), Value(request), Value("")});
        ASSERT_EQ(await(kUpload), "FTPClient.UploadComplete");
        EXPECT_EQ(readAll(root.path() / "srv" / "Mobile" / request), "<request id=\"1\"/>");
        // An order's photo, enciphered under the kiosk key, into a folder the
        // server does not have yet.
        std::string remote = "order" + std::to_string(n) + "/00001.jpg";
        c->call("uploadFile", {Value(photoPath.string()), Value(remote), Value(base64Encode(key))});
        ASSERT_EQ(await(kUpload), "FTPClient.UploadComplete");
        auto stored = readAll(root.path() / "srv" / "Mobile" / remote);
        EXPECT_EQ(toText(aes256EcbDecrypt(key, toBytes(stored))), photo);
        // Written straight into the server's folder, as a kiosk would leave its answer. The number
        // in the text tells this round's reply from the one it overwrites.
        root.write("srv/Mobile/reply.xml", "<reply ok=\"" + std::to_string(n) + "\"/>");
        auto local = root.path() / ("reply" + std::to_string(n) + ".xml");
        c->call("downloadFile", {Value(local.string()), Value("reply.xml")});
        ASSERT_EQ(await(kDownload), "FTPClient.DownloadComplete");
        EXPECT_EQ(readAll(local), "<reply ok=\"" + std::to_string(n) + "\"/>");
        c->call("disconnect", {});
        c->dispose();
    }
}

TEST_F(PyftpdlibTest, FtpsRefusesWrongLoginsPlainLoginsAndUntrustedKiosks) {
    // Capturing begins before the first login, so the password checks below cover each attempt.
    test_support::CapturedDiagnostics diagnostics;
    start(true);
    auto c = client();
    EXPECT_EQ(connect(*c, true, true, "wrong-password"), "FTPClient.ConnectionFailed");
    EXPECT_FALSE(diagnostics.anyContains("wrong-password"));
    // The server demands TLS: a plain login is refused.
    EXPECT_EQ(connect(*c, false, true), "FTPClient.ConnectionFailed");
    // A certificate the device does not trust is refused before the login.
    EmulatedDeviceRuntime untrusting;
    // The default options name no CA file, while the account and password are right, so the
    // certificate is what gets this connection refused.
    auto stranger = untrusting.createContext("id", "FTPClient");
    StatusLog strangerLog(*stranger);
    stranger->call("connect", {Value("127.0.0.1"), Value(server->port()), Value("kiosk"), Value("s3cret!"),
                               Value("Mobile"), Value(true), Value(true)});
    auto refused = strangerLog.waitFor(kConnect, 15000);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->level, "FTPClient.ConnectionFailed");
    // The protected login into the kiosk's folder.
    EXPECT_EQ(connect(*c, true, true), "FTPClient.ConnectionEstablished");
    EXPECT_FALSE(diagnostics.anyContains("s3cret!"));
}

TEST_F(PyftpdlibTest, MissingRemoteFileFailsTheDownloadAndLeavesNoFile) {
    start(false);
    auto c = client();
    ASSERT_EQ(connect(*c, false, true), "FTPClient.ConnectionEstablished");
    auto local = root.path() / "missing.xml";
    c->call("downloadFile", {Value(local.string()), Value("missing.xml")});
    EXPECT_EQ(await(kDownload), "FTPClient.DownloadFailed");
    EXPECT_FALSE(fs::exists(local));
    // Checks the temporary name next to the target too: a failed download must not leave a partial
    // file behind.
    EXPECT_FALSE(fs::exists(local.string() + ".part"));
    // The connection still serves the next operation.
    c->call("uploadText", {Value("<request/>"), Value("after.xml"), Value("")});
    EXPECT_EQ(await(kUpload), "FTPClient.UploadComplete");
}
