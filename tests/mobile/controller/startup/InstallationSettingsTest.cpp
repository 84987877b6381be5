// The installation's process-wide settings (the stored-password key, the
// kiosk's two secrets, the guest e-mail domain) are applied by the start-up
// from the application folder it runs from; one that is missing or malformed
// is an error line naming it, never showing its value.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/crypt/Obfuscator.h"
#include "mobile/controller/startup/InstallationSettings.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/util/PasswordUtil.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;
using common::util::crypt::DHKeyExchange;
using common::util::crypt::Obfuscator;
using common::util::logging::Log;
using mobile::controller::startup::InstallationSettings;
using mobile::model::domain::Customer;
using mobile::util::PasswordUtil;

class InstallationSettingsAtStartUp : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        InstallationSettings::apply(platform::Properties());
        Log::setRecordingHistory(true);
        Log::clearHistory();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        InstallationSettings::apply(platform::Properties());
        platform::Folders::set(platform::Folders::Kind::Application, shipped);
    }
    // An application folder like the shipped one whose configuration has
    // the line of `key` replaced by `line` ("": the line left out).
    void useConfigurationWith(const fs::path& app, const std::string& key, const std::string& line) {
        fs::create_directories(app);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), app / entry.path().filename());
        std::ifstream in(shipped / "config" / "brisola_mobile.properties");
        std::string text, each;
        bool found = false;
        while (std::getline(in, each)) {
            if (each.rfind(key + "=", 0) == 0) {
                found = true;
                if (!line.empty()) text += line + "\n";
            } else {
                text += each + "\n";
            }
        }
        ASSERT_TRUE(found) << key << " is shipped";
        fs::create_directories(app / "config");
        std::ofstream(app / "config" / "brisola_mobile.properties") << text;
        platform::Folders::set(platform::Folders::Kind::Application, app);
    }
    // The error lines about settings, each from "The setting" up to the line's time.
    std::vector<std::string> settingErrors() const {
        std::vector<std::string> out;
        for (const auto& line : Log::lines()) {
            const auto at = line.message.find("The setting ");
            if (line.level == Log::ERROR && at != std::string::npos)
                out.push_back(line.message.substr(at, line.message.rfind(" : ") - at));
        }
        return out;
    }
    bool allApplied() const {
        return Obfuscator::hasDefaultKey() && PasswordUtil::hasTransferSettingsKey() &&
               DHKeyExchange::hasDefaultModulus() && !Customer::guestEmailDomain().empty();
    }

    const fs::path shipped = platform::Folders::application();
    test_support::ScopedTempFolder folder{"brisola-installation"};
};

TEST_F(InstallationSettingsAtStartUp, TheShippedSettingsAreAppliedOnceThePropertiesAreLoaded) {
    build();
    EXPECT_FALSE(allApplied()) << "nothing before the chain runs";
    invoke();
    ASSERT_TRUE(saw("appPropertiesComplete"));
    EXPECT_TRUE(Obfuscator::hasDefaultKey());
    EXPECT_TRUE(PasswordUtil::hasTransferSettingsKey());
    EXPECT_TRUE(DHKeyExchange::hasDefaultModulus());
    EXPECT_EQ(Customer::guestEmailDomain(), "@guest.demo.invalid");
    EXPECT_EQ(settingErrors(), std::vector<std::string>{});

    // What they are for: a password kept for the next start, a guest known by its address.
    const auto crypted = Obfuscator::encrypt("Kept-pw1");
    ASSERT_TRUE(crypted);
    EXPECT_EQ(Obfuscator::decrypt(*crypted), std::optional<std::string>("Kept-pw1"));
    Customer guest(0, "0b6f3c1e-guest" + Customer::guestEmailDomain(), Customer::GUEST_NAME, Customer::GUEST_NAME,
                   false);
    EXPECT_TRUE(guest.isGuestEmailAddress());
}

struct BadSetting {
    const char* key;
    const char* line;    // "" leaves the setting out
    const char* error;   // the error line expected
    const char* secret;  // a text of the value that no line may show
};

TEST_F(InstallationSettingsAtStartUp, AMissingOrMalformedSettingIsAnErrorLineNamingItAndStaysUnset) {
    // An odd 512-bit number that is no prime: its test runs once the start is complete.
    static const std::string composite =
        "kiosk_key_exchange_modulus=1037906789679440976638142027551595377477288988956228626956616897702548113595094666513"
        "5209620602377250212543669719352501758289868833579936282680424865602819";
    const BadSetting table[] = {
        {"obfuscator_key", "", "The setting obfuscator_key is not configured", nullptr},
        {"obfuscator_key", "obfuscator_key=not*base64", "The setting obfuscator_key is malformed", "not*base64"},
        {"kiosk_transfer_settings_key", "", "The setting kiosk_transfer_settings_key is not configured", nullptr},
        {"kiosk_transfer_settings_key", "kiosk_transfer_settings_key=tooShortSecret",
         "The setting kiosk_transfer_settings_key is malformed", "tooShortSecret"},
        {"kiosk_key_exchange_modulus", "kiosk_key_exchange_modulus=", "The setting kiosk_key_exchange_modulus is not configured",
         nullptr},
        {"kiosk_key_exchange_modulus", "kiosk_key_exchange_modulus=12x45",
         "The setting kiosk_key_exchange_modulus is malformed", "12x45"},
        {"kiosk_key_exchange_modulus", "kiosk_key_exchange_modulus=7",
         "The setting kiosk_key_exchange_modulus is malformed", nullptr},
        {"kiosk_key_exchange_modulus", composite.c_str(), "The setting kiosk_key_exchange_modulus is malformed",
         nullptr},
        {"guest_email_domain", "", "The setting guest_email_domain is not configured", nullptr},
        {"guest_email_domain", "guest_email_domain=guest.example", "The setting guest_email_domain is malformed",
         "guest.example"},
    };
    int n = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.key) + " '" + row.line + "'");
        useConfigurationWith(folder / std::to_string(++n), row.key, row.line);
        Log::clearHistory();
        build();
        invoke();
        EXPECT_TRUE(saw("startupComplete")) << "the start goes on";
        platform::FrameLoop::main().turn(false);  // what the start left for its end
        EXPECT_EQ(settingErrors(), std::vector<std::string>{row.error});
        if (row.secret) {
            for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find(row.secret), std::string::npos) << line.message;
        }
        EXPECT_FALSE(allApplied());
        settle();
        app.reset();
        platform::FrameLoop::main().turn(false);
    }
}

TEST(GuestEmailDomain, IsAnAtSignAndAHostName) {
    for (const char* good : {"@guest.demo.invalid", "@g", "@guest-1.example.com"})
        EXPECT_TRUE(InstallationSettings::isGuestEmailDomain(good)) << good;
    for (const char* bad : {"", "@", "guest.example", "@@guest", "@guest example", "@.guest", "@guest.", "@gäst"})
        EXPECT_FALSE(InstallationSettings::isGuestEmailDomain(bad)) << bad;
}

}  // namespace
}  // namespace mobile_test
