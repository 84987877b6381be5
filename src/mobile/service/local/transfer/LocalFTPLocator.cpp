/*
 * Finds a kiosk by broadcast and proves that its FTP server can be reached before handing it over.
 * search() sends a public key, located() passes each reply through check(), and the first accepted
 * one ends the search and starts a connection test. A failed test keeps client, settings and
 * transfer key, so that the delegate can choose between retryConnection() and ignoreFTPServer(); a
 * passed test moves all three to the delegate. listening_ serves first the locator and then the
 * FTP client, and is emptied between the two.
 */
#include "mobile/service/local/transfer/LocalFTPLocator.h"

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/ane/net/TransferServerLocator.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/core/FrameLoop.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"

namespace mobile::service::local::transfer {

using ane::events::FTPClientEvent;
using ane::events::TransferLocatorEvent;
using common::util::logging::Log;

namespace {

constexpr const char* kLocalFTPLocatorTag = "LocalFTPLocator";

// Empty text counts as blank too, since the search for another character then finds nothing.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\n\r") == std::string::npos; }

// A facade may be inside its own dispatch when it is let go: it goes on a
// later turn.
void releaseLater(std::shared_ptr<void> object) {
    if (object) platform::FrameLoop::main().post([object] {});
}

}  // namespace

LocalFTPLocator::LocalFTPLocator(LocalFTPLocatorDelegate* delegate, std::shared_ptr<remote::ConnectionMonitor> monitor)
    : delegate_(delegate), monitor_(std::move(monitor)) {}

LocalFTPLocator::~LocalFTPLocator() {
    life_.expire();
    endSearch();
    if (ftpClient_) ftpClient_->dispose();
}

void LocalFTPLocator::search() {
    // The delegate hears this failure before search() returns.
    if (!monitor_->hasNetwork()) return delegate_->locatorSearchFailed("No network connection detected");
    locator_ = std::make_shared<ane::net::TransferServerLocator>();
    listening_.push_back(locator_->subscribe(TransferLocatorEvent::TRANSFER_SERVER_LOCATED, [this](platform::Event& e) {
        located(static_cast<TransferLocatorEvent&>(e).details);
    }, 0, life_.tracker()));
    listening_.push_back(locator_->subscribe(TransferLocatorEvent::TRANSFER_SERVER_UNAVAILABLE, [this](platform::Event& e) {
        // Copied before endSearch() disposes the locator that sent the event.
        const std::string details = static_cast<TransferLocatorEvent&>(e).details;
        endSearch();
        delegate_->locatorSearchFailed(details);
    }, 0, life_.tracker()));
    // The key pair has to exist before the broadcast goes out, because check() combines its
    // private half with the public key in the reply.
    keys_ = std::make_unique<common::util::crypt::DHKeyExchange>();
    const std::string publicKey = keys_->getPublicKey().toDecimal();
    locator_->search(delegate_->locatorRequestedBroadcastMessage(publicKey));
}

// Usable in any state, as locator and keys are each tested first. It often runs inside the
// locator's own event, hence the deferred release.
void LocalFTPLocator::endSearch() {
    listening_.clear();
    if (locator_) locator_->dispose();
    releaseLater(std::move(locator_));
    locator_.reset();
    if (keys_) keys_->dispose();
    keys_.reset();
}

void LocalFTPLocator::located(const std::string& response) {
    // A rejected reply leaves listeners and keys untouched, so later replies are checked against
    // the same key pair.
    if (auto reason = check(response)) {
        Log::d("Ignoring response: " + *reason, kLocalFTPLocatorTag);
        return;
    }
    endSearch();
    testConnection();
}

// Returns the reason for a refusal; no value means the reply was accepted and settings_ and
// transferKey_ are filled.
std::optional<std::string> LocalFTPLocator::check(const std::string& response) {
    const auto payload = delegate_->locatorReceivedBroadcastResponse(response);
    if (!payload) return "Unexpected format";
    // Exactly one bar is required: "123|QUJD" splits into the peer's decimal public key and Base64
    // ciphertext, while "123" and "1|2|3" are refused.
    const auto bar = payload->find('|');
    if (bar == std::string::npos || payload->find('|', bar + 1) != std::string::npos)
        return "Response doesn't have expected format";
    std::vector<uint8_t> key;
    std::string plain;
    try {
        auto agreed = keys_->getPrivateKey(platform::BigInteger::fromDecimal(payload->substr(0, bar)));
        if (!agreed) return "Failed to decrypt data";
        key = std::move(*agreed);
        const auto bytes = platform::aes256EcbDecrypt(key, platform::base64Decode(payload->substr(bar + 1)));
        plain.assign(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        // Exceptions from parsing, decoding or decrypting become a normal refusal, so a malformed
        // reply does not end the search.
        return "Failed to decrypt data";
    }
    auto settings = delegate_->locatorRequestedSettings(plain);
    if (!settings) return "No FTP settings resolved";
    if (blank(settings->host()) || blank(settings->user()) || blank(settings->password()) ||
        !LocalFTPSettings::isPlainHost(settings->host()))
        return "Invalid FTP settings: " + settings->toString();
    // Stored only after the last check, so a refused reply leaves no partial result behind.
    settings_ = std::move(settings);
    transferKey_ = platform::base64Encode(key);
    return std::nullopt;
}

void LocalFTPLocator::testConnection() {
    if (!settings_) return;
    // A retry reuses the client that remained after the failed test.
    if (!ftpClient_) ftpClient_ = std::make_shared<ane::net::FTPClient>();
    listening_.clear();
    listening_.push_back(ftpClient_->subscribe(FTPClientEvent::CONNECTION_ESTABLISHED,
                                               [this](platform::Event&) { connectionTested(true); }, 0,
                                               life_.tracker()));
    listening_.push_back(ftpClient_->subscribe(FTPClientEvent::CONNECTION_FAILED,
                                               [this](platform::Event&) { connectionTested(false); }, 0,
                                               life_.tracker()));
    const auto& s = *settings_;
    ftpClient_->connect(s.host(), s.port(), s.user(), s.password(), s.workingDir(), s.secure(), s.passive());
}

void LocalFTPLocator::connectionTested(bool established) {
    listening_.clear();
    if (!established) return delegate_->locatorFailedToConnectToFTPServer("Failed to connect to FTP: " + settings_->toString());
    // The fields are emptied before the delegate is called. The destructor then has no client to
    // dispose, and a later retryConnection() or ignoreFTPServer() does nothing.
    auto client = std::move(ftpClient_);
    auto settings = std::move(*settings_);
    auto key = std::move(transferKey_);
    ftpClient_.reset();
    settings_.reset();
    transferKey_.clear();
    client->disconnect();
    delegate_->locatorFoundFTPServer(std::move(client), std::move(settings), key);
}

void LocalFTPLocator::retryConnection() {
    if (ftpClient_) testConnection();
}

// The delegate may call this from locatorFailedToConnectToFTPServer(), which runs inside the
// client's event, so the client is disposed now but released on a later turn.
void LocalFTPLocator::ignoreFTPServer() {
    if (!ftpClient_) return;
    listening_.clear();
    ftpClient_->dispose();
    releaseLater(std::move(ftpClient_));
    ftpClient_.reset();
    settings_.reset();
    transferKey_.clear();
}

}  // namespace mobile::service::local::transfer
