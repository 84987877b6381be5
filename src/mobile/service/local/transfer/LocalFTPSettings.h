#pragma once

#include <string>

namespace mobile::service::local::transfer {

// How to reach a kiosk's FTP server, as discovery read it from the kiosk's
// answer. A port below 1 becomes 21. The text form (for logs and error
// texts) shows user, host, port and the two flags, never the password.
class LocalFTPSettings {
public:
    static constexpr int DEFAULT_PORT = 21;

    LocalFTPSettings(std::string host, int port, std::string user, std::string password, std::string workingDir,
                     bool secure, bool passive)
        : host_(std::move(host)), port_(port >= 1 ? port : DEFAULT_PORT), user_(std::move(user)),
          password_(std::move(password)), workingDir_(std::move(workingDir)), secure_(secure), passive_(passive) {}

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    const std::string& workingDir() const { return workingDir_; }
    bool secure() const { return secure_; }
    bool passive() const { return passive_; }

    std::string toString() const {
        return user_ + "@" + host_ + ":" + std::to_string(port_) + "|Passive=" + (passive_ ? "true" : "false") +
               "|FTPS=" + (secure_ ? "true" : "false");
    }

    // A plain host name (letters, digits, "-" and ".") or an IP address: the
    // host becomes part of the FTP address, so nothing else may pass.
    static bool isPlainHost(const std::string& host);

private:
    std::string host_;
    int port_;
    std::string user_;
    std::string password_;
    std::string workingDir_;
    bool secure_;
    bool passive_;
};

}  // namespace mobile::service::local::transfer
