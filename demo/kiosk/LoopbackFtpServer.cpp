/*
 * Serves FTP with one thread that accepts connections and one more thread for each client, which
 * runs serve until the client leaves or the server stops. serve reads command lines, answers them,
 * and opens a separate data connection for each transfer, which the client must have prepared with
 * PASV, EPSV, PORT or EPRT. Login, working directory and pending data connection are locals of
 * serve, so sessions do not affect each other. What threads share (the stop flag, open sockets,
 * threads, recorded commands and counters) is guarded by mutex_. Stopping wakes the blocked
 * threads first and joins them before the descriptors they use are closed.
 */
#include "demo/kiosk/LoopbackFtpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "demo/kiosk/LoopbackSocket.h"
#include "demo/kiosk/SelfSignedTls.h"

namespace fs = std::filesystem;

namespace demo::kiosk {

namespace {

// A socket, optionally wrapped in TLS.
struct Channel {
    int fd = -1;
    SSL* ssl = nullptr;

    // Runs the server's side of the handshake on the connected socket and blocks until it ends.
    // After a failure ssl is null again, so the other methods treat the channel as a plain socket.
    bool startTls(SSL_CTX* ctx) {
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            ssl = nullptr;
            return false;
        }
        return true;
    }
    long read(char* buf, size_t n) {
        if (ssl) {
            int r = SSL_read(ssl, buf, static_cast<int>(n));
            // A TLS close from the peer reads as 0, like the end of a plain socket's data; other
            // failures give -1.
            return r > 0 ? r : (SSL_get_error(ssl, r) == SSL_ERROR_ZERO_RETURN ? 0 : -1);
        }
        return ::recv(fd, buf, n, 0);
    }
    bool write(const std::string& s) {
        size_t off = 0;
        // One call may take just part of the text, so the rest is sent until nothing is left.
        while (off < s.size()) {
            long w = ssl ? SSL_write(ssl, s.data() + off, static_cast<int>(s.size() - off))
                         : ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (w <= 0) return false;
            off += static_cast<size_t>(w);
        }
        return true;
    }
    void close() {
        if (ssl) {
            // The TLS close goes out while the socket is still open, so the client can tell a
            // finished transfer from one cut short. SSL_free leaves the descriptor open, as
            // SSL_set_fd does not hand over its ownership.
            SSL_shutdown(ssl);
            SSL_free(ssl);
            ssl = nullptr;
        }
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// False on a timeout and on a poll error. A hang-up counts as readable, and the accept or read
// that follows reports it.
bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Writes the file beside its name and moves it there once whole, so whoever
// watches the folder (the kiosk) never reads an upload half written; false
// when any of it failed.
bool storeFile(const fs::path& path, const std::string& content) {
    // The suffix is added to the full path ("a.jpg" becomes "a.jpg.part"), which keeps both names
    // in one folder, so the rename needs no copy and replaces an older file in one step.
    const fs::path part = path.string() + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the last bytes, so a full disk may show up only here; the checks of fail()
    // must come after it.
    out.close();
    std::error_code ec;
    if (!out.fail()) fs::rename(part, path, ec);
    if (out.fail() || ec) {
        fs::remove(part, ec);
        return false;
    }
    return true;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The accept thread starts last, because it uses the listening socket, the pipe and the TLS
// context without waiting for them. By the time the constructor returns, the port is known and
// clients can connect.
LoopbackFtpServer::LoopbackFtpServer(Options options) : options_(std::move(options)) {
    if (options_.root.empty()) throw std::invalid_argument("LoopbackFtpServer needs a root folder");
    // TLS writes to a client that went away must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    fs::create_directories(options_.root);
    // Without TLS sslCtx_ stays null, and serve takes that as the sign to refuse AUTH and leave
    // the TLS lines out of FEAT.
    if (options_.tls) {
        // The process id and a random number keep the certificate folders of servers running side
        // by side apart.
        tlsDir_ = fs::temp_directory_path() /
                  ("loopback-ftp-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(tlsDir_);
        caFile_ = (tlsDir_ / "loopback-ftp-ca.pem").string();
        sslCtx_ = makeSelfSignedServerContext("127.0.0.1", "IP:127.0.0.1", caFile_, 24 * 3600);
    }
    listenFd_ = listenOnLoopback(port_);
    if (listenFd_ < 0) throw std::runtime_error("LoopbackFtpServer cannot listen");
    if (::pipe(wakePipe_) != 0) throw std::runtime_error("LoopbackFtpServer cannot make a pipe");
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// Sessions use the TLS context, so they have to be joined before it is freed. The certificate file
// goes too, so a client must load it while the server exists.
LoopbackFtpServer::~LoopbackFtpServer() {
    stop();
    if (sslCtx_) SSL_CTX_free(static_cast<SSL_CTX*>(sslCtx_));
    std::error_code ec;
    if (!tlsDir_.empty()) fs::remove_all(tlsDir_, ec);
}

// Ends the sessions and the accept thread and waits for them. A later call finds stopped_ set and
// returns at once, so the destructor can follow an explicit stop.
void LoopbackFtpServer::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        // Shutdown wakes a session blocked on its control connection but keeps the descriptor
        // number taken. Closing stays with the session itself, so the number cannot be reused
        // under it.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    if (wakePipe_[1] >= 0) (void)!::write(wakePipe_[1], "x", 1);
    // Once the accept thread has ended no session can be added, so the list taken next is
    // complete.
    if (acceptThread_.joinable()) acceptThread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are moved out and joined without the lock, since a session takes mutex_ on
        // its way out and would otherwise deadlock with this join.
        threads.swap(threads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int& fd : wakePipe_)
        if (fd >= 0) ::close(fd), fd = -1;
    listenFd_ = -1;
}

void LoopbackFtpServer::acceptLoop() {
    for (;;) {
        // Waits without a timeout for a client or for the byte that stop writes to the pipe. The
        // pipe is looked at first, so stopping wins over a waiting client.
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) continue;
        if (p[1].revents) return;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // A client accepted after stop went through openFds_ would miss the shutdown there and
        // keep stop waiting, so it is turned away here.
        if (stopped_) {
            ::close(fd);
            return;
        }
        // The socket and its thread are added under one hold of the lock, so stop sees both or
        // neither.
        openFds_.push_back(fd);
        threads_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackFtpServer::record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(line);
}

// Returns a copy, so the caller can walk through it while sessions go on recording.
std::vector<std::string> LoopbackFtpServer::commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

// Compares with the start of the line as the client sent it, so case matters: "STOR" matches "STOR
// a.jpg" but not "stor a.jpg".
bool LoopbackFtpServer::sawCommand(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(commands_.begin(), commands_.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

int LoopbackFtpServer::passiveConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return passive_;
}
int LoopbackFtpServer::activeConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}
int LoopbackFtpServer::refusedLogins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

// Runs one session from greeting to close and owns fd from here on. Every way out of the command
// loop goes through the done label, which releases the sockets.
void LoopbackFtpServer::serve(int fd) {
    Channel ctl{fd, nullptr};
    auto reply = [&](const std::string& s) { return ctl.write(s + "\r\n"); };
    std::string user;
    bool loggedIn = false, protect = false;
    std::string cwd = "/";
    // At most one of pasvFd and activeTarget is set, as preparing one mode drops the other.
    // openData uses up what is pending.
    int pasvFd = -1;
    std::optional<sockaddr_in> activeTarget;
    std::string buffer;
    SSL_CTX* tls = static_cast<SSL_CTX*>(sslCtx_);

    // Virtual path -> file below the root; nothing outside it.
    auto resolve = [&](const std::string& arg) -> std::optional<std::string> {
        // Works on the text alone. In "/Mobile" the argument "../transfer/a.jpg" becomes
        // "/Mobile/../transfer/a.jpg" and then "/transfer/a.jpg". Empty segments are skipped, so
        // the double slash that arises when cwd is "/" does no harm.
        std::string full = (!arg.empty() && arg[0] == '/') ? arg : cwd + "/" + arg;
        std::vector<std::string> parts;
        std::stringstream ss(full);
        std::string seg;
        while (std::getline(ss, seg, '/')) {
            if (seg.empty() || seg == ".") continue;
            if (seg == "..") {
                // Going above the root gives no path instead of staying at "/", so CDUP in the
                // root is answered with 550.
                if (parts.empty()) return std::nullopt;
                parts.pop_back();
                continue;
            }
            parts.push_back(seg);
        }
        std::string v = "/";
        for (size_t i = 0; i < parts.size(); ++i) v += (i ? "/" : "") + parts[i];
        return v;
    };
    // The leading slash must go: joining a filesystem path with an absolute one drops the left
    // side, which here is the root folder.
    auto real = [&](const std::string& v) { return options_.root / v.substr(1); };

    // Opens the data connection of the pending PASV/PORT.
    auto openData = [&]() -> std::optional<Channel> {
        Channel d;
        if (pasvFd >= 0) {
            // The limit keeps a client that never connects from holding the session for good.
            if (!waitReadable(pasvFd, 5000)) return std::nullopt;
            d.fd = ::accept(pasvFd, nullptr, nullptr);
            ::close(pasvFd);
            // A listener serves one transfer, so the client needs a new PASV or EPSV for the next
            // one.
            pasvFd = -1;
            if (d.fd < 0) return std::nullopt;
            std::lock_guard<std::mutex> lock(mutex_);
            ++passive_;
        } else if (activeTarget) {
            d.fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(d.fd, reinterpret_cast<sockaddr*>(&*activeTarget), sizeof *activeTarget) != 0) {
                ::close(d.fd);
                return std::nullopt;
            }
            activeTarget.reset();
            std::lock_guard<std::mutex> lock(mutex_);
            ++active_;
        } else {
            return std::nullopt;
        }
        // The server takes the accepting side of TLS even where it made the connection itself, as
        // FTPS expects in active mode. The connection has been counted by now, whether or not the
        // handshake succeeds.
        if (protect && !d.startTls(tls)) {
            d.close();
            return std::nullopt;
        }
        return d;
    };
    // Returns the port of a new listener, or -1. An earlier listener that was not used is closed
    // first.
    auto passiveListen = [&]() -> int {
        if (pasvFd >= 0) ::close(pasvFd);
        activeTarget.reset();
        uint16_t p = 0;
        pasvFd = listenOnLoopback(p);
        return pasvFd >= 0 ? p : -1;
    };
    auto setActive = [&](const std::string& ip, int port) {
        in_addr addr {};
        // Only loopback peers: a test server never connects anywhere else.
        if (inet_pton(AF_INET, ip.c_str(), &addr) != 1 || (ntohl(addr.s_addr) >> 24) != 127 || port <= 0 ||
            port > 65535)
            return false;
        // openData looks at the listener first, so one left open would win over the address just
        // given. A refused address returns before this and leaves the pending state as it was.
        if (pasvFd >= 0) ::close(pasvFd), pasvFd = -1;
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr = addr;
        a.sin_port = htons(static_cast<uint16_t>(port));
        activeTarget = a;
        return true;
    };

    reply("220 Loopback FTP ready");
    for (;;) {
        size_t nl;
        // TCP keeps no line borders: a command may arrive in pieces, or several in one read. What
        // follows the first line end stays in buffer for the next turn.
        while ((nl = buffer.find("\r\n")) == std::string::npos) {
            char chunk[4096];
            long n = ctl.read(chunk, sizeof chunk);
            // A client that left, a read error and the shutdown made by stop all end the session
            // here.
            if (n <= 0) goto done;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 2);
        size_t sp = line.find(' ');
        // Without a space sp is npos, and substr then takes the whole line. The split is at the
        // first space, so "STOR my photo.jpg" keeps "my photo.jpg" as its argument.
        std::string cmd = upper(line.substr(0, sp));
        std::string arg = sp == std::string::npos ? "" : line.substr(sp + 1);
        // cmd is in upper case by now, so the password is masked for "pass" as well.
        record(cmd == "PASS" ? "PASS ****" : line);

        if (cmd == "AUTH") {
            if (!tls || (upper(arg) != "TLS" && upper(arg) != "SSL")) {
                reply("504 AUTH type not supported");
                continue;
            }
            // This reply has to leave in plain text before the handshake, because the client
            // starts TLS when it reads it.
            reply("234 Proceed with negotiation");
            // After a failed handshake the two sides no longer agree on what the bytes mean, so
            // the session ends.
            if (!ctl.startTls(tls)) goto done;
            continue;
        }
        if (cmd == "USER") {
            if (options_.requireTls && !ctl.ssl) {
                reply("530 TLS required");
                continue;
            }
            user = arg;
            // A new user name ends the earlier login until PASS succeeds again.
            loggedIn = false;
            reply("331 Password required");
            continue;
        }
        if (cmd == "PASS") {
            if (user == options_.user && arg == options_.password) {
                loggedIn = true;
                cwd = "/";
                reply("230 Logged in");
            } else {
                {
                    // The braces release the lock before the reply, so a slow client cannot hold
                    // up the other threads.
                    std::lock_guard<std::mutex> lock(mutex_);
                    ++refused_;
                }
                reply("530 Login incorrect");
            }
            continue;
        }
        if (cmd == "QUIT") {
            reply("221 Bye");
            goto done;
        }
        if (cmd == "FEAT") {
            // In a multi-line reply "211-" opens and "211 " closes. The text has its own line
            // ends, so it bypasses reply.
            ctl.write(std::string("211-Features:\r\n") + (tls ? " AUTH TLS\r\n PBSZ\r\n PROT\r\n" : "") +
                      " EPSV\r\n EPRT\r\n SIZE\r\n UTF8\r\n211 End\r\n");
            continue;
        }
        if (cmd == "SYST") {
            reply("215 UNIX Type: L8");
            continue;
        }
        // Accepted without effect, so that clients which send these during setup can go on.
        if (cmd == "NOOP" || cmd == "OPTS" || cmd == "MODE" || cmd == "STRU") {
            reply("200 OK");
            continue;
        }
        if (cmd == "PBSZ") {
            reply("200 PBSZ=0");
            continue;
        }
        if (cmd == "PROT") {
            // Private data connections need a protected control connection first. The level
            // applies to data connections opened from now on.
            if (upper(arg) == "P" && ctl.ssl) {
                protect = true;
                reply("200 Protection set to Private");
            } else if (upper(arg) == "C") {
                protect = false;
                reply("200 Protection set to Clear");
            } else {
                reply("536 Protection level not supported");
            }
            continue;
        }
        // The commands above work without a login and those below need one, so a new command that
        // touches files belongs below this check.
        if (!loggedIn) {
            reply("530 Please login with USER and PASS");
            continue;
        }
        if (cmd == "PWD") {
            reply("257 \"" + cwd + "\" is the current directory");
        } else if (cmd == "TYPE") {
            // The type is not stored: transfers move the bytes unchanged, in ASCII mode too.
            reply("200 Type set");
        } else if (cmd == "CWD" || cmd == "CDUP") {
            auto v = resolve(cmd == "CDUP" ? ".." : arg);
            std::error_code ec;
            // The overloads that take an error code report failure as false. An exception leaving
            // this thread would end the process.
            if (v && fs::is_directory(real(*v), ec)) {
                cwd = *v;
                reply("250 Directory changed");
            } else {
                reply("550 No such directory");
            }
        } else if (cmd == "MKD") {
            auto v = resolve(arg);
            std::error_code ec;
            // Creates one level, and returns false for a folder that is already there, so that
            // case gets 550 as well.
            if (v && fs::create_directory(real(*v), ec))
                reply("257 \"" + *v + "\" created");
            else
                reply("550 Cannot create directory");
        } else if (cmd == "SIZE") {
            auto v = resolve(arg);
            std::error_code ec;
            if (v && fs::is_regular_file(real(*v), ec))
                reply("213 " + std::to_string(fs::file_size(real(*v), ec)));
            else
                reply("550 No such file");
        } else if (cmd == "DELE") {
            auto v = resolve(arg);
            std::error_code ec;
            // A missing name returns false without an error, so 250 means that something was
            // removed.
            if (v && fs::remove(real(*v), ec))
                reply("250 Deleted");
            else
                reply("550 No such file");
        } else if (cmd == "PASV") {
            int p = passiveListen();
            if (p < 0) {
                reply("425 Cannot open data connection");
                continue;
            }
            // The port travels as two bytes: 50000 is sent as 195,80, since 195 * 256 + 80 =
            // 50000. PORT below puts it together the same way.
            reply("227 Entering Passive Mode (127,0,0,1," + std::to_string(p >> 8) + "," +
                  std::to_string(p & 0xFF) + ")");
        } else if (cmd == "EPSV") {
            int p = passiveListen();
            if (p < 0) {
                reply("425 Cannot open data connection");
                continue;
            }
            reply("229 Entering Extended Passive Mode (|||" + std::to_string(p) + "|)");
        } else if (cmd == "PORT") {
            int h[6] = {0};
            // All six numbers must be read; setActive then checks the address and the port's
            // range.
            if (std::sscanf(arg.c_str(), "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]) == 6 &&
                setActive(std::to_string(h[0]) + "." + std::to_string(h[1]) + "." + std::to_string(h[2]) + "." +
                              std::to_string(h[3]),
                          h[4] * 256 + h[5]))
                reply("200 PORT command successful");
            else
                reply("501 Bad PORT");
        } else if (cmd == "EPRT") {
            // |1|127.0.0.1|port|
            std::vector<std::string> f;
            std::stringstream ss(arg.size() > 1 ? arg.substr(1) : "");
            std::string part;
            while (std::getline(ss, part, arg.empty() ? '|' : arg[0])) f.push_back(part);
            if (f.size() >= 3 && f[0] == "1" && setActive(f[1], std::atoi(f[2].c_str())))
                reply("200 EPRT command successful");
            else
                reply("522 Only IPv4 loopback is supported");
        } else if (cmd == "STOR") {
            auto v = resolve(arg);
            if (!v) {
                reply("553 Not allowed");
                continue;
            }
            reply("150 Opening data connection");
            auto d = openData();
            if (!d) {
                reply("425 Cannot open data connection");
                continue;
            }
            // The upload is gathered in memory until the data connection ends, so acceptUpload is
            // asked after the bytes have arrived and a refused file leaves nothing on disk.
            std::string content;
            char chunk[16384];
            long n;
            while ((n = d->read(chunk, sizeof chunk)) > 0) content.append(chunk, static_cast<size_t>(n));
            d->close();
            // The file is complete on disk before the client hears 226: a
            // client (or test) reads it as soon as the upload is reported.
            if (options_.acceptUpload && !options_.acceptUpload(*v))
                reply("550 Upload refused");
            else if (storeFile(real(*v), content))
                reply("226 Transfer complete");
            else
                reply("553 Cannot store the file");
        } else if (cmd == "RETR") {
            auto v = resolve(arg);
            std::error_code ec;
            if (!v || !fs::is_regular_file(real(*v), ec)) {
                // openData, which would have used up the listener, is not reached on this path.
                if (pasvFd >= 0) ::close(pasvFd), pasvFd = -1;
                reply("550 No such file");
                continue;
            }
            std::ifstream in(real(*v), std::ios::binary);
            // Read in full before the 150 reply, which states the size.
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            reply("150 Opening data connection (" + std::to_string(content.size()) + " bytes)");
            auto d = openData();
            if (!d) {
                reply("425 Cannot open data connection");
                continue;
            }
            bool ok = d->write(content);
            d->close();
            reply(ok ? "226 Transfer complete" : "426 Transfer aborted");
        } else if (cmd == "LIST" || cmd == "NLST") {
            // Arguments such as "-la" are options for a Unix ls, not paths, so they list the
            // current folder.
            auto v = resolve(arg.empty() || arg[0] == '-' ? "." : arg);
            reply("150 Here comes the listing");
            auto d = openData();
            if (!d) {
                reply("425 Cannot open data connection");
                continue;
            }
            std::string listing;
            std::error_code ec;
            // A path that is refused or cannot be opened gives an empty listing, still answered
            // with 226. LIST and NLST both send bare names.
            if (v)
                for (auto& e : fs::directory_iterator(real(*v), ec))
                    listing += e.path().filename().string() + "\r\n";
            d->write(listing);
            d->close();
            reply("226 Listing sent");
        } else {
            reply("502 Command not implemented");
        }
    }
done:
    if (pasvFd >= 0) ::close(pasvFd);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken off the list before the close below. In the other order the system could reuse the
        // number, and stop would shut down a socket that is not this session's.
        openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    }
    ctl.close();
}

}  // namespace demo::kiosk
