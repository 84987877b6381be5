#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/local/transfer/LocalFTPSettings.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace common::util::crypt {
class DHKeyExchange;
}
namespace mobile::ane::net {
class FTPClient;
class TransferServerLocator;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}

namespace mobile::service::local::transfer {

// What a user of the kiosk discovery answers and hears (the order transfer
// and the photo transfer each speak their own variant of the protocol).
class LocalFTPLocatorDelegate {
public:
    virtual ~LocalFTPLocatorDelegate() = default;
    // The message to broadcast, with the local public key in decimal digits.
    virtual std::string locatorRequestedBroadcastMessage(const std::string& publicKey) = 0;
    // The reply's payload behind the delegate's tag, or none without it.
    virtual std::optional<std::string> locatorReceivedBroadcastResponse(const std::string& response) = 0;
    // The settings the decrypted reply names, or none.
    virtual std::optional<LocalFTPSettings> locatorRequestedSettings(const std::string& decryptedResponse) = 0;
    virtual void locatorFailedToConnectToFTPServer(const std::string& error) = 0;
    // The client is handed over disconnected; `privateKey` is the Base64 text
    // of the agreed 32-byte key.
    virtual void locatorFoundFTPServer(std::shared_ptr<ane::net::FTPClient> ftpClient, LocalFTPSettings ftpSettings,
                                       const std::string& privateKey) = 0;
    virtual void locatorSearchFailed(const std::string& error) = 0;
};

// One search for an in-store kiosk: a broadcast carrying a fresh
// Diffie-Hellman public key (5 over the configured 512-bit prime, a new
// 96-bit exponent each search), the first reply that decrypts under the
// agreed key (SHA-256 of the decimal digits of K^a mod p, AES-256-ECB) and
// names usable settings wins, and an FTP connection test with them.
//
// Rejected replies are logged ("Ignoring response: <reason>") and the
// search goes on: "Unexpected format", "Response doesn't have expected
// format", "Failed to decrypt data" (also a peer key outside 2 to p - 2),
// "No FTP settings resolved", "Invalid FTP settings: <text form>" (a blank
// host, user or password, or a host that is no plain host name or IP).
// Outcomes: locatorSearchFailed("No network connection detected") at once
// without a network, or with the native locator's details ("Broadcast
// timeout"); locatorFailedToConnectToFTPServer("Failed to connect to FTP:
// <text form>"), after which the delegate retries or ignores the server;
// locatorFoundFTPServer. Neither exponent, key nor plaintext is logged.
class LocalFTPLocator {
public:
    LocalFTPLocator(LocalFTPLocatorDelegate* delegate, std::shared_ptr<remote::ConnectionMonitor> monitor);
    ~LocalFTPLocator();

    void search();
    void retryConnection();
    void ignoreFTPServer();

private:
    void located(const std::string& response);
    std::optional<std::string> check(const std::string& response);
    void endSearch();
    void testConnection();
    void connectionTested(bool established);

    LocalFTPLocatorDelegate* delegate_;
    std::shared_ptr<remote::ConnectionMonitor> monitor_;
    std::shared_ptr<ane::net::TransferServerLocator> locator_;
    std::unique_ptr<common::util::crypt::DHKeyExchange> keys_;
    std::shared_ptr<ane::net::FTPClient> ftpClient_;
    std::optional<LocalFTPSettings> settings_;
    std::string transferKey_;
    std::vector<platform::Subscription> listening_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::local::transfer
