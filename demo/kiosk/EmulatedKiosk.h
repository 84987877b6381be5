#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace demo::kiosk {

class LoopbackFtpServer;

// The demo store's kiosk on 127.0.0.1: it answers discovery datagrams of
// both modes ("GETSTOREINFO=<key>" with the store's settings XML,
// "GetKLQInfo=<key>|<code>" with the photo transfer's settings for a code
// it knows, "ERROR|..." otherwise), serves its FTP folder (FTPS offered),
// answers "getJobNumbers" requests within the application's wait, and
// deciphers what arrives (orders under "Mobile/<order id>/", photos under
// "transfer/") into its "arrived" folder. Everything lives in the state
// folder: "ftp/" is the FTP root.
class EmulatedKiosk {
public:
    // How the kiosk answers "getJobNumbers" (tests of lying kiosks).
    enum class JobNumbers { Answer, Missing, NotXml, BadIds, Error, TooFew };

    struct Options {
        std::filesystem::path stateFolder;  // required
        std::string modulus;                // the shared prime, decimal
        std::string transferSettingsKey;    // 32 characters
        int32_t userGroupId = 0;            // the store's user group
        std::vector<std::string> transferCodes;
        uint16_t discoveryPort = 0;   // 0: a port the system picks
        uint16_t responsePort = 46001;
        std::string ftpUser = "kiosk";
        std::string ftpPassword = "kiosk-password";
        JobNumbers jobNumbers = JobNumbers::Answer;
        // Called on a server thread before an upload is stored (path below
        // the FTP root); false refuses it.
        std::function<bool(const std::string& path)> acceptUpload;
    };

    explicit EmulatedKiosk(Options options);
    ~EmulatedKiosk();
    EmulatedKiosk(const EmulatedKiosk&) = delete;
    EmulatedKiosk& operator=(const EmulatedKiosk&) = delete;

    uint16_t discoveryPort() const { return discoveryPort_; }
    uint16_t ftpPort() const;
    // The FTPS certificate to trust.
    const std::string& caFile() const;
    std::filesystem::path ftpRoot() const { return options_.stateFolder / "ftp"; }
    std::filesystem::path arrivedFolder() const { return options_.stateFolder / "arrived"; }
    // Discovery messages answered so far.
    int answered() const { return answered_.load(); }
    JobNumbers jobNumbersMode() const { return options_.jobNumbers; }
    // The order number the kiosk issued for an order id ("" when none).
    std::string orderNumber(int32_t orderId) const;

    void stop();

private:
    void discoveryLoop();
    std::string answer(const std::string& message);
    void watchLoop();
    void handleRequests();
    void handleArrivals();
    void decipherInto(const std::filesystem::path& file, const std::vector<uint8_t>& key,
                      const std::filesystem::path& target);

    Options options_;
    std::unique_ptr<LoopbackFtpServer> ftp_;
    int socket_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t discoveryPort_ = 0;
    std::thread discovery_;
    std::thread watcher_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool stopped_ = false;
    std::atomic<int> answered_{0};
    int32_t nextOrderId_ = 812;
    std::map<int32_t, std::string> orders_;
    std::vector<uint8_t> sessionKey_;
    std::map<std::string, std::string> seen_;  // file -> size and time when handled
};

}  // namespace demo::kiosk
