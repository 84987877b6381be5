/*
 * The emulated FTP client is run against a LoopbackFtpServer inside the test process, which can
 * also tell how it was used: connections by kind, commands seen and logins refused. A test starts
 * the server, makes a client and connects, then calls transfers and waits for the status that ends
 * each one. Results are checked on both sides, by the statuses in the log and by the files in the
 * server's folder. The cases cover plain FTP and FTPS, enciphered uploads, refusals, and disposal
 * during a transfer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NativeTestSupport.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/CapturedDiagnostics.h"
#include "support/LoopbackFtpServer.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using native_test::StatusLog;
using test_support::LoopbackFtpServer;
using test_support::ScopedTempFolder;

namespace {

// Success and failure are waited for together, so a failure ends the wait at once and shows up in
// the level.
const std::vector<std::string> kFtpConnect = {"FTPClient.ConnectionEstablished", "FTPClient.ConnectionFailed"};
const std::vector<std::string> kFtpUpload = {"FTPClient.UploadComplete", "FTPClient.UploadFailed"};
const std::vector<std::string> kFtpDownload = {"FTPClient.DownloadComplete", "FTPClient.DownloadFailed"};

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Holds the server, the device and its log for one test. The temporary folder is declared first,
// so it is destroyed last, after the server that works in it.
class FtpTest : public ::testing::Test {
protected:
    void startServer(bool requireTls = false) {
        server = std::make_unique<LoopbackFtpServer>(
            LoopbackFtpServer::Options{"kiosk", "s3cret!", root.path() / "srv", true, requireTls});
        std::filesystem::create_directories(root.path() / "srv" / "Mobile");
    }
    // Call startServer() first, since the CA file comes from the server. The runtime and the log
    // are replaced on each call, and connect() waits on that log, so it works with the context
    // from the latest call.
    std::shared_ptr<NativeContext> client() {
        EmulatedDeviceOptions o;
        o.ftpsCaFile = server->caFile();
        runtime = std::make_unique<EmulatedDeviceRuntime>(o);
        auto c = runtime->createContext("id", "FTPClient");
        log = std::make_unique<StatusLog>(*c);
        return c;
    }
    // Gives the status that ended the attempt, or null if none came in time.
    const native_test::Status* connect(NativeContext& c, bool secure, bool passive,
                                       const std::string& password = "s3cret!", const std::string& dir = "Mobile") {
        c.call("connect", {Value("127.0.0.1"), Value(server->port()), Value("kiosk"), Value(password), Value(dir),
                           Value(secure), Value(passive)});
        return log->waitFor(kFtpConnect);
    }

    ScopedTempFolder root{"ane-ftp"};
    std::unique_ptr<LoopbackFtpServer> server;
    std::unique_ptr<EmulatedDeviceRuntime> runtime;
    std::unique_ptr<StatusLog> log;
};

}  // namespace

TEST_F(FtpTest, UploadAndDownloadInEveryMode) {
    startServer();
    struct Case {
        bool secure, passive;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    int n = 0;
    for (auto& k : cases) {
        auto c = client();
        auto s = connect(*c, k.secure, k.passive);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->level, "FTPClient.ConnectionEstablished") << k.secure << k.passive;
        // The counter goes up here, so the first round uses req0.xml and, further down,
        // reply1.xml. New names in each round keep an earlier file from satisfying a check.
        std::string name = "req" + std::to_string(n++) + ".xml";
        c->call("uploadText", {Value("<request id=\"1\"/>"), Value(name), Value("")});
        auto up = log->waitFor(kFtpUpload);
        ASSERT_NE(up, nullptr);
        ASSERT_EQ(up->level, "FTPClient.UploadComplete") << k.secure << k.passive;
        EXPECT_EQ(readAll(root / "srv" / "Mobile" / name), "<request id=\"1\"/>");
        root.write("srv/Mobile/reply.xml", "<reply ok=\"1\"/>");
        auto local = root / ("reply" + std::to_string(n) + ".xml");
        c->call("downloadFile", {Value(local.string()), Value("reply.xml")});
        auto down = log->waitFor(kFtpDownload);
        ASSERT_NE(down, nullptr);
        ASSERT_EQ(down->level, "FTPClient.DownloadComplete");
        EXPECT_EQ(readAll(local), "<reply ok=\"1\"/>");
        c->call("disconnect", {});
        c->dispose();
    }
    // FTPS always goes passive (see the client), so active is plain FTP only.
    EXPECT_GE(server->passiveConnections(), 6);
    // Each case makes two transfers, one up and one down, each over a data connection of its own.
    // Three of the four cases run passive, which gives 3 * 2 = 6; plain active FTP gives 1 * 2 =
    // 2.
    EXPECT_GE(server->activeConnections(), 2);
    // Shows that the secure cases really asked for TLS, on the control connection with AUTH and on
    // the data connections with PROT P.
    EXPECT_TRUE(server->sawCommand("AUTH"));
    EXPECT_TRUE(server->sawCommand("PROT P"));
}

TEST_F(FtpTest, FilesGoUpEncipheredUnderTheKioskKeyWithProgress) {
    startServer();
    auto c = client();
    ASSERT_EQ(connect(*c, false, true)->level, "FTPClient.ConnectionEstablished");
    std::string photo(300 * 1024, '\0');
    for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 31);
    auto path = root.write("photo.jpg", photo);
    std::vector<uint8_t> key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i + 1);
    // The test does not create the folder 4711 on the server: the upload has to do so.
    c->call("uploadFile", {Value(path.string()), Value("4711/00001.jpg"), Value(base64Encode(key))});
    auto up = log->waitFor(kFtpUpload);
    ASSERT_NE(up, nullptr);
    ASSERT_EQ(up->level, "FTPClient.UploadComplete");
    // The kiosk deciphers with the same key (AES-256, ECB, PKCS#5).
    auto stored = readAll(root / "srv" / "Mobile" / "4711" / "00001.jpg");
    auto plain = aes256EcbDecrypt(key, toBytes(stored));
    EXPECT_EQ(toText(plain), photo);
    auto last = log->last("FTPClient.UploadProgress");
    ASSERT_NE(last, nullptr);
    // Progress counts the enciphered bytes, not those of the file. The photo has 307200 bytes, a
    // multiple of 16, so the padding adds a whole block and both numbers should be 307216.
    EXPECT_EQ(last->data.get("bytesUploaded").toInt64(), static_cast<int64_t>(stored.size()));
    EXPECT_EQ(last->data.get("bytesTotal").toInt64(), static_cast<int64_t>(stored.size()));
    // At least two reports show that progress comes during the transfer and not just at its end.
    EXPECT_GE(log->count("FTPClient.UploadProgress"), 2u);
}

TEST_F(FtpTest, RefusedLoginAndMissingFiles) {
    test_support::CapturedDiagnostics diag;
    startServer();
    auto c = client();
    auto s = connect(*c, false, true, "wrong");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->level, "FTPClient.ConnectionFailed");
    // The refusal came from the server's check of the login, not from a connection that never
    // reached it.
    EXPECT_EQ(server->refusedLogins(), 1);
    EXPECT_FALSE(diag.anyContains("wrong"));  // the password is never logged
    // Without a connection transfers fail.
    c->call("uploadText", {Value("x"), Value("a.txt"), Value("")});
    EXPECT_EQ(log->waitFor(kFtpUpload)->level, "FTPClient.UploadFailed");
    // The same context can connect after a refused login and a failed transfer.
    ASSERT_EQ(connect(*c, false, true)->level, "FTPClient.ConnectionEstablished");
    auto local = root / "never.xml";
    c->call("downloadFile", {Value(local.string()), Value("missing.xml")});
    EXPECT_EQ(log->waitFor(kFtpDownload)->level, "FTPClient.DownloadFailed");
    EXPECT_FALSE(std::filesystem::exists(local));
    EXPECT_FALSE(std::filesystem::exists(local.string() + ".part"));
    // A key that cannot be decoded must fail the upload; sending the text unenciphered instead
    // would leave bad.txt on the server.
    c->call("uploadText", {Value("x"), Value("bad.txt"), Value("not base64 !!")});
    EXPECT_EQ(log->waitFor(kFtpUpload)->level, "FTPClient.UploadFailed");
    EXPECT_FALSE(std::filesystem::exists(root / "srv" / "Mobile" / "bad.txt"));
}

TEST_F(FtpTest, FtpsChecksTheKiosksCertificate) {
    startServer(true);
    EmulatedDeviceRuntime untrusting;  // no CA file: the system store does not know it
    auto c = untrusting.createContext("id", "FTPClient");
    StatusLog l(*c);
    c->call("connect", {Value("127.0.0.1"), Value(server->port()), Value("kiosk"), Value("s3cret!"), Value("/"),
                        Value(true), Value(true)});
    auto s = l.waitFor(kFtpConnect);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->level, "FTPClient.ConnectionFailed");
    // Plain FTP to a server that demands TLS is refused as well.
    auto plain = client();
    EXPECT_EQ(connect(*plain, false, true)->level, "FTPClient.ConnectionFailed");
    auto secure = client();
    EXPECT_EQ(connect(*secure, true, true)->level, "FTPClient.ConnectionEstablished");
}

TEST_F(FtpTest, DisposeDuringATransferReportsNothingMore) {
    startServer();
    auto c = client();
    ASSERT_EQ(connect(*c, false, true)->level, "FTPClient.ConnectionEstablished");
    // 4 MiB, so that the transfer has plenty left to do when dispose() follows right after the
    // call.
    auto path = root.write("big.bin", std::string(4 * 1024 * 1024, 'x'));
    c->call("uploadFile", {Value(path.string()), Value("big.bin"), Value("")});
    c->dispose();
    // Counted after dispose(), so statuses delivered earlier do not matter. The 20 turns give
    // anything still queued the chance to appear.
    size_t before = log->all.size();
    for (int i = 0; i < 20; ++i) FrameLoop::main().turn(false);
    EXPECT_EQ(log->all.size(), before);
}
