#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Injector;
}
namespace mobile::service::local {

class MutablePropertyStore;

// The user's own choices, as texts in the property store's section
// "AppSettings" (rows of the local database, so a data reset forgets them).
// getSetting gives the stored text, else the key's default, else none. The
// settings screens of the app shell write them; the stock pipeline and the
// push registration read them, so they sit with the property store.
class AppSettings {
public:
    static constexpr const char* SECTION = "AppSettings";
    static constexpr const char* UPLOAD_USE_MOBILE_DATA = "uploadUseMobileData";
    static constexpr const char* UPLOAD_ALLOW_PAUSE = "uploadAllowPause";
    // "true": the user group's default language is used; "false" once the
    // customer chose one.
    static constexpr const char* USE_DEFAULT_LANGUAGE = "LanguageCustomerSelect";
    static constexpr const char* PUSH_NOTIFICATIONS_ENABLED = "pushNotificationsEnabled";
    static constexpr const char* TERMS_OF_SERVICE_AGREED = "termsOfServiceAgreed";

    explicit AppSettings(std::shared_ptr<MutablePropertyStore> store);
    // Made by the injector with the mapped MutablePropertyStore.
    explicit AppSettings(platform::Injector& injector);
    virtual ~AppSettings() = default;

    virtual std::optional<std::string> getSetting(const std::string& settingName) const;
    virtual void save(const std::string& settingName, const std::string& settingValue);

    // The key's default, or none for a key without one.
    static std::optional<std::string> defaultOf(const std::string& settingName);

private:
    std::shared_ptr<MutablePropertyStore> store_;
};

}  // namespace mobile::service::local
