#pragma once

#include <string>

namespace mobile::service::remote {

// What the backend core reads of the application's configuration. The
// application properties implement it (see PropertiesBackendSettings for the
// settings of the build file); tests give their own.
class BackendProperties {
public:
    virtual ~BackendProperties() = default;
    // The configured host ("server_domain").
    virtual std::string serverDomain() const = 0;
    virtual std::string userGroupId() const = 0;
    // "MobileIOS", "MobileAndroid", "BYODIOS" or "BYODAndroid".
    virtual std::string platformForServer() const = 0;
    // This application's version text.
    virtual std::string applicationVersion() const = 0;
    // A debugging runtime: only there may the https switch be turned off.
    virtual bool isDebugRuntime() const = 0;
    // The head office's user group (the one bound in the properties file);
    // userGroupId() differs only while a kiosk store is chosen.
    virtual std::string headOfficeGroupId() const { return userGroupId(); }
    // The remote id of the current language; -1 when none is chosen.
    virtual int languageId() const { return -1; }
};

}  // namespace mobile::service::remote
