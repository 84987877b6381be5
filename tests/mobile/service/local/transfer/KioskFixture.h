#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/util/crypt/DHKeyExchange.h"
#include "demo/kiosk/KioskProtocol.h"
#include "mobile/service/media/PhoneFixture.h"
#include "mobile/util/PasswordUtil.h"
#include "platform/crypto/BigInteger.h"

namespace kiosk_test {

// The shared secrets of these tests (an installation brings its own).
inline const char* kPrime =
    "10379067896794409766381420275515953774772891889562286269566168977025481135950946665135209620602377250212543669719"
    "352501758289868833579936282680424865602817";
inline const char* kTransferKey = "0123456789abcdef0123456789ABCDEF";
inline constexpr int32_t kUserGroup = 4711;

// A scripted phone with the kiosk secrets set; the test plays the kiosk.
class KioskTest : public media_test::PhoneTest {
protected:
    void SetUp() override {
        common::util::crypt::DHKeyExchange::setDefaultModulus(kPrime);
        mobile::util::PasswordUtil::setTransferSettingsKey(kTransferKey);
    }
    void TearDown() override {
        common::util::crypt::DHKeyExchange::setDefaultModulus(std::nullopt);
        mobile::util::PasswordUtil::setTransferSettingsKey(std::nullopt);
        PhoneTest::TearDown();
    }
    // The phone's public key from its last broadcast ("<TAG>=<key>[|code]").
    std::string broadcastKey() const {
        const std::string message = native("TransferServerLocator")->lastArgs("search")[0].asText();
        auto start = message.find('=') + 1;
        return message.substr(start, message.find('|') == std::string::npos ? std::string::npos
                                                                              : message.find('|') - start);
    }
    // The kiosk's reply "<tag><K>|<cipher of plain>" to the last broadcast.
    std::string reply(const std::string& tag, const std::string& plain) const {
        auto agreed = demo::kiosk::agree(broadcastKey(), kPrime);
        return tag + agreed->publicKey + "|" + demo::kiosk::encipher(agreed->key, plain);
    }
    std::string storeSettings(int32_t group = kUserGroup, const std::string& host = "127.0.0.1",
                              const std::string& port = "2121", const std::string& password = "ftp-secret") const {
        std::string xml = demo::kiosk::orderSettings(group, host, 0, "kiosk",
                                                     demo::kiosk::encodePassword(password, kTransferKey), true);
        const std::string zero = "<host_ftp_port>0</host_ftp_port>";
        return xml.replace(xml.find(zero), zero.size(), "<host_ftp_port>" + port + "</host_ftp_port>");
    }
    // Turns the loop (posted work, not timers) until `done` holds; real time
    // bounds it only to turn a hang into a failure.
    static bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::FrameLoop::main().turn(false);
        }
        return true;
    }
    static bool runUntilFile(const std::filesystem::path& file) {
        return runUntil([&] { return std::filesystem::exists(file); });
    }
    void located(const std::string& details) {
        native("TransferServerLocator")->sendStatus("TransferServerLocator.Located",
                                                    platform::Value::object({{"details", details}}));
        settle();
    }
    void ftpAnswers(const std::string& status) {
        native("FTPClient")->sendStatus(status, platform::Value::object());
        settle();
    }
};

}  // namespace kiosk_test
