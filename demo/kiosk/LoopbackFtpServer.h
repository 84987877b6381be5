#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace demo::kiosk {

// A small FTP server on 127.0.0.1 (port chosen by the system): the demo
// kiosk's, and the peer of the FTP clients' tests. One account, a root
// folder that the account cannot leave, passive
// (PASV/EPSV) and active (PORT/EPRT, to loopback addresses only) data
// connections, uploads and downloads, folders, and explicit FTPS (AUTH TLS,
// PBSZ, PROT P) with a self-signed certificate for 127.0.0.1 made at start.
// Every command is recorded (the password as "PASS ****").
//
//   LoopbackFtpServer ftp({.user = "kiosk", .password = "pw", .root = dir});
//   ... connect to 127.0.0.1:ftp.port() ...
//   ftp.caFile()   // the certificate to trust for FTPS
class LoopbackFtpServer {
public:
    struct Options {
        std::string user = "user";
        std::string password = "password";
        std::filesystem::path root;  // required
        bool tls = true;             // offer AUTH TLS
        bool requireTls = false;     // refuse logins on a plain control connection
        // Asked (on a server thread) before a file is stored, with its path
        // below the root: false refuses the upload.
        std::function<bool(const std::string& path)> acceptUpload = {};
    };

    explicit LoopbackFtpServer(Options options);
    ~LoopbackFtpServer();
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    uint16_t port() const { return port_; }
    // PEM file of the server's certificate (empty without TLS).
    const std::string& caFile() const { return caFile_; }

    std::vector<std::string> commands() const;
    bool sawCommand(const std::string& prefix) const;
    // Data connections opened in each mode so far.
    int passiveConnections() const;
    int activeConnections() const;
    // Logins refused so far.
    int refusedLogins() const;

    void stop();

private:
    struct Session;
    void acceptLoop();
    void serve(int fd);
    void record(const std::string& line);

    Options options_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::string caFile_;
    std::filesystem::path tlsDir_;
    void* sslCtx_ = nullptr;  // SSL_CTX*
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    bool stopped_ = false;
    std::vector<std::string> commands_;
    std::vector<std::thread> threads_;
    std::vector<int> openFds_;
    int passive_ = 0, active_ = 0, refused_ = 0;
};

}  // namespace demo::kiosk
