// FTP and FTPS of the emulated phone, over libcurl on a worker thread. One
// curl handle per connection keeps the control connection between transfers.
// Uploads with a key are enciphered as the kiosk expects: AES-256 in ECB mode
// with PKCS#5 padding under the Base64-decoded 32-byte key agreed in
// discovery. Neither the password nor the key is ever logged.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Diagnostics.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"
#include "platform/io/FileIO.h"
#include "platform/native/emulation/CurlSupport.h"
#include "platform/native/emulation/EmulatedContexts.h"
#include "platform/native/emulation/WorkerQueue.h"

namespace platform {

namespace {

constexpr const char* kEmulatedFtpClientTag = "FTPClient";

// The arguments of one connect call, copied into the job so that the worker does not depend on the
// caller's values. It holds the password, so never log it whole.
struct FtpSettings {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    std::string workingDir;
    bool secure = false;
    bool passive = false;
};

// A read position in bytes owned by someone else; the vector must stay alive and unchanged until
// the transfer ends.
struct Upload {
    const std::vector<uint8_t>* data;
    size_t offset = 0;
};

// libcurl's read callback: hands out the next piece, at most size * n bytes, and moves the offset
// on. Once everything has been sent it returns 0, which libcurl takes as the end of the data.
size_t readBuffer(char* out, size_t size, size_t n, void* user) {
    auto* u = static_cast<Upload*>(user);
    size_t left = u->data->size() - u->offset;
    size_t take = std::min(left, size * n);
    std::memcpy(out, u->data->data() + u->offset, take);
    u->offset += take;
    return take;
}

// libcurl's write callback. Returning fewer bytes than were offered makes libcurl abort the
// transfer with a write error, so a failed disk write surfaces as a failed download.
size_t writeFile(char* in, size_t size, size_t n, void* user) {
    return static_cast<AtomicFile*>(user)->write(std::string_view(in, size * n)) ? size * n : 0;
}

// Claims to have consumed everything, so that replies nobody wants neither stop a transfer nor
// reach stdout, libcurl's default target.
size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

// The local IPv4 address the system would use to reach host:port ("" when
// unknown). A connected UDP socket sends nothing.
std::string localAddressTowards(const std::string& host, int port) {
    // Restricted to IPv4, so an IPv6 host finds no address and yields "".
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res) != 0 || !res) return "";
    std::string out;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Connecting makes the system choose a route and bind the socket to the matching local
    // address, which getsockname then reads back.
    if (fd >= 0 && ::connect(fd, res->ai_addr, res->ai_addrlen) == 0) {
        sockaddr_in local {};
        socklen_t len = sizeof local;
        char buf[INET_ADDRSTRLEN] = {0};
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 &&
            inet_ntop(AF_INET, &local.sin_addr, buf, sizeof buf))
            out = buf;
    }
    if (fd >= 0) ::close(fd);
    freeaddrinfo(res);
    return out;
}

class FtpContext;

// What the progress callback needs, passed to libcurl by pointer. The -1 means that nothing has
// been reported yet in this transfer.
struct Progress {
    FtpContext* ctx;
    bool report = false;  // uploads report their progress
    curl_off_t lastReported = -1;
};

// Calls from the application only queue jobs; the worker runs them against the one curl handle,
// and outcomes come back as FTPClient status events. connectJob creates the handle and the base
// URL that the transfer jobs build on, so a transfer without a successful connect before it ends
// in its failure event.
class FtpContext final : public NativeContextBase {
public:
    explicit FtpContext(const EmulatedDeviceOptions& o) : NativeContextBase("FTPClient"), o_(o) {
        // Global set-up has to precede the first curl_easy_init, which happens later on the worker
        // thread.
        ensureCurlGlobal();
    }
    ~FtpContext() override { shutdown(); }

    bool cancelled() const { return worker_.cancelled(); }

    void reportProgress(curl_off_t sent, curl_off_t total) {
        postStatus("FTPClient.UploadProgress",
                   Value::object({{"bytesUploaded", static_cast<int64_t>(sent)},
                                  {"bytesTotal", static_cast<int64_t>(total)}}));
    }

protected:
    // Arguments are read here and captured by value, because the jobs run after this call has
    // returned its empty Value. The jobs also capture this, which is why shutdown stops the worker
    // before anything is torn down.
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        if (fn == "connect") {
            FtpSettings s;
            s.host = argText(args, 0);
            s.port = argInt(args, 1, 21);
            s.user = argText(args, 2);
            s.password = argText(args, 3);
            s.workingDir = argText(args, 4, "/");
            s.secure = argBool(args, 5);
            s.passive = argBool(args, 6);
            worker_.push([this, s] { connectJob(s); });
        } else if (fn == "uploadFile") {
            std::string path = argText(args, 0), remote = argText(args, 1), key = argText(args, 2);
            worker_.push([this, path, remote, key] {
                // The file is read on the worker, so its contents are those at the time the job
                // runs, not at the time of the call.
                std::vector<uint8_t> data;
                if (!readFile(path, data)) {
                    warn(kEmulatedFtpClientTag, "Cannot read " + path);
                    postStatus("FTPClient.UploadFailed", std::string());
                    return;
                }
                uploadJob(std::move(data), remote, key);
            });
        } else if (fn == "uploadText") {
            std::string text = argText(args, 0), remote = argText(args, 1), key = argText(args, 2);
            worker_.push([this, text, remote, key] {
                // The bytes of the text go out unchanged, with no conversion of encoding or line
                // ends, and take the same path as a file, including the optional key.
                uploadJob(std::vector<uint8_t>(text.begin(), text.end()), remote, key);
            });
        } else if (fn == "downloadFile") {
            std::string path = argText(args, 0), remote = argText(args, 1);
            worker_.push([this, path, remote] { downloadJob(path, remote); });
        } else if (fn == "disconnect") {
            worker_.push([this] { closeConnection(); });
        }
        return Value();
    }
    void release() override { shutdown(); }

private:
    void shutdown() {
        // The worker must stop first: a running job uses the handle that closeConnection frees.
        // Both release and the destructor come through here, and closing a second time finds a
        // null handle and does nothing.
        worker_.stop();
        closeConnection();
    }

    static bool readFile(const std::string& path, std::vector<uint8_t>& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }

    // Leaves the state that the transfer jobs recognise as "not connected": a null handle and an
    // empty base URL.
    void closeConnection() {
        if (curl_) curl_easy_cleanup(curl_);
        curl_ = nullptr;
        base_.clear();
        activeAddress_.clear();
    }

    // Sets the options that hold for the whole life of the handle; whatever changes per transfer
    // belongs in resetTransfer.
    void setCommon(const FtpSettings& s) {
        // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(curl_, CURLOPT_PASSWORD, s.password.c_str());
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(curl_, CURLOPT_FTP_RESPONSE_TIMEOUT, 60L);
        // Folders missing on the way to a target are created on the server, for the working folder
        // as well as for remote paths with subfolders.
        curl_easy_setopt(curl_, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
        // Active mode: the server connects back to the address of the control
        // connection; passive: the client connects to the server.
        curl_easy_setopt(curl_, CURLOPT_FTPPORT, s.passive || s.secure ? nullptr : "-");
        if (s.secure) {
            // Demands TLS on the control and the data connection; a server that does not offer it
            // makes the transfer fail instead of falling back to plain FTP.
            curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, o_.ftpsVerifyPeer ? 1L : 0L);
            curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, o_.ftpsVerifyPeer ? 2L : 0L);
            if (!o_.ftpsCaFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, o_.ftpsCaFile.c_str());
        }
        // libcurl keeps this pointer and writes into the member on failure, so the buffer has to
        // live as long as the handle.
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    }

    // Resets what the previous transfer set on the shared handle.
    void resetTransfer() {
        // Each job calls this before setting its own options, because they persist on the handle:
        // without it a download after an upload would still be in upload mode, and a transfer
        // after connecting would still skip the body.
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 0L);
        // The progress callback also lets dispose() abort a transfer.
        progress_ = Progress{this, false, -1};
        // libcurl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &progress_);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(curl_, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(curl_, CURLOPT_READDATA, nullptr);
        // Cleared so that failure() cannot attach the details of an earlier transfer.
        error_[0] = 0;
    }

    // Joins the general text for the code with the details in the error buffer, if there are any.
    // Call it before the next resetTransfer, which empties that buffer.
    std::string failure(CURLcode rc) const {
        std::string text = curl_easy_strerror(rc);
        if (error_[0]) text += std::string(" (") + error_ + ")";
        return text;
    }

    void connectJob(const FtpSettings& s) {
        // Connecting again replaces the old connection, so no option or address of the previous
        // server lingers.
        closeConnection();
        settings_ = s;
        curl_ = curl_easy_init();
        if (!curl_) {
            postStatus("FTPClient.ConnectionFailed", std::string());
            return;
        }
        setCommon(s);
        // Paths are relative to the login folder of the account: the kiosk's
        // FTP root. "/" is that folder itself.
        std::string dir = s.workingDir;
        while (!dir.empty() && dir.front() == '/') dir.erase(0, 1);
        // The trailing slash makes the URL name a folder and lets remote names be appended
        // directly: "/in/photos" becomes "in/photos/", while "/" becomes "" and leaves the login
        // folder.
        if (!dir.empty() && dir.back() != '/') dir += '/';
        // An IPv6 address needs brackets in a URL, or its colons would be confused with the one
        // before the port: "::1" becomes "[::1]".
        std::string host = s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host;
        base_ = "ftp://" + host + ":" + std::to_string(s.port ? s.port : 21) + "/" +
                escapeUrlPath(curl_, dir);
        if (s.secure && !s.passive) {
            // This libcurl cannot protect a data connection that the server
            // opens (active mode) and would send the data in the clear, which
            // a kiosk refuses; protected transfers therefore use passive mode.
            warn(kEmulatedFtpClientTag, "FTPS uses passive data connections");
        }
        if (!s.passive && !s.secure) {
            // Active data connections listen on the local address that leads
            // to the server (curl's own "-" lookup fails on TLS connections).
            activeAddress_ = localAddressTowards(s.host, s.port ? s.port : 21);
            curl_easy_setopt(curl_, CURLOPT_FTPPORT, activeAddress_.empty() ? "-" : activeAddress_.c_str());
        }
        resetTransfer();
        curl_easy_setopt(curl_, CURLOPT_URL, base_.c_str());
        // Asks for no body, so the login and the change of folder are tried without transferring a
        // listing. The handle keeps the control connection open for the transfers that follow.
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        CURLcode rc = curl_easy_perform(curl_);
        if (rc != CURLE_OK) {
            warn(kEmulatedFtpClientTag, "Connection to " + s.host + " failed: " + failure(rc));
            // A failed attempt leaves no handle behind, so later transfers report failure at once
            // instead of running against a half-made connection.
            closeConnection();
            postStatus("FTPClient.ConnectionFailed", std::string());
            return;
        }
        postStatus("FTPClient.ConnectionEstablished", std::string());
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* p = static_cast<Progress*>(user);
        // A nonzero return makes libcurl abort the transfer; this is how stopping the worker ends
        // a long one early.
        if (p->ctx->cancelled()) return 1;
        // Thins out the events to steps of at least 64 KiB, plus the final count. Starting from
        // -1, the first report is due at 65535 bytes; a 10000-byte upload reports only when it
        // reaches 10000.
        if (p->report && ultotal > 0 && ulnow != p->lastReported &&
            (ulnow - p->lastReported >= 64 * 1024 || ulnow == ultotal)) {
            p->lastReported = ulnow;
            p->ctx->reportProgress(ulnow, ultotal);
        }
        return 0;
    }

    // Sends the bytes to the remote path under the working folder. The data is held in memory
    // throughout, and with a key it is replaced by its enciphered form before anything is sent.
    void uploadJob(std::vector<uint8_t> data, const std::string& remote, const std::string& key) {
        if (!curl_) {
            warn(kEmulatedFtpClientTag, "Upload of " + remote + " without a connection");
            postStatus("FTPClient.UploadFailed", std::string());
            return;
        }
        if (!key.empty()) {
            try {
                auto k = base64Decode(key);
                // Sizes from here on are those of the enciphered data: padding fills up to the
                // next 16-byte block, so 100 bytes are sent and reported as 112. A key that cannot
                // be decoded or used ends the job, so the data is never sent in the clear instead.
                data = aes256EcbEncrypt(k, data);
            } catch (const std::exception&) {
                warn(kEmulatedFtpClientTag, std::string("Upload of ") + remote + " not enciphered: unusable key");
                postStatus("FTPClient.UploadFailed", std::string());
                return;
            }
        }
        resetTransfer();
        std::string url = base_ + escapeUrlPath(curl_, remote);
        // libcurl reads through this local while curl_easy_perform runs; both it and the data
        // outlive that call.
        Upload up{&data, 0};
        progress_.report = true;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_, CURLOPT_READFUNCTION, readBuffer);
        curl_easy_setopt(curl_, CURLOPT_READDATA, &up);
        // Announces the size in advance, which also gives the progress callback its total.
        curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
        CURLcode rc = curl_easy_perform(curl_);
        progress_.report = false;
        // A cancelled upload ends silently, with neither a completion nor a failure event.
        if (cancelled()) return;
        if (rc != CURLE_OK) {
            warn(kEmulatedFtpClientTag, "Upload of " + remote + " failed: " + failure(rc));
            postStatus("FTPClient.UploadFailed", std::string());
            return;
        }
        // Guarantees one report of the full size before UploadComplete. An empty upload needs it,
        // since the callback ignores a total of 0 and would leave the count at -1.
        if (progress_.lastReported != static_cast<curl_off_t>(data.size()))
            reportProgress(static_cast<curl_off_t>(data.size()), static_cast<curl_off_t>(data.size()));
        postStatus("FTPClient.UploadComplete", std::string());
    }

    void downloadJob(const std::string& path, const std::string& remote) {
        if (!curl_) {
            warn(kEmulatedFtpClientTag, "Download of " + remote + " without a connection");
            postStatus("FTPClient.DownloadFailed", std::string());
            return;
        }
        // The download lands complete or not at all: a failed or cancelled
        // one leaves an older file of that name as it was.
        AtomicFile file(path);
        std::string why;
        // Opened before contacting the server, so an unwritable target fails without any transfer.
        if (!file.open(&why)) {
            warn(kEmulatedFtpClientTag, "Cannot write " + path + ": " + why);
            postStatus("FTPClient.DownloadFailed", std::string());
            return;
        }
        resetTransfer();
        std::string url = base_ + escapeUrlPath(curl_, remote);
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, writeFile);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &file);
        CURLcode rc = curl_easy_perform(curl_);
        // The file object is local to this job, so the handle must not keep a pointer to it.
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
        // Cancellation is tested as well as the result code, since a stop may arrive just as the
        // transfer succeeds; the new data is dropped then too.
        if (rc != CURLE_OK || cancelled()) {
            file.discard();
            if (cancelled()) return;
            warn(kEmulatedFtpClientTag, "Download of " + remote + " failed: " + failure(rc));
            postStatus("FTPClient.DownloadFailed", std::string());
            return;
        }
        // Only the commit puts the download under its final name, so DownloadComplete is posted
        // after it and a failure here still counts as a failed download.
        if (!file.commit(&why)) {
            warn(kEmulatedFtpClientTag, "Cannot write " + path + ": " + why);
            postStatus("FTPClient.DownloadFailed", std::string());
            return;
        }
        postStatus("FTPClient.DownloadComplete", std::string());
    }

    EmulatedDeviceOptions o_;
    WorkerQueue worker_;
    // Worker-thread state (and after the worker has stopped).
    CURL* curl_ = nullptr;
    FtpSettings settings_;
    std::string base_;
    std::string activeAddress_;
    char error_[CURL_ERROR_SIZE] = {0};
    // A member rather than a local, because the handle keeps a pointer to it between transfers.
    Progress progress_{this, false, -1};
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedFtpClient(const EmulatedDeviceOptions& o) {
    return std::make_shared<FtpContext>(o);
}

}  // namespace platform
