#pragma once

#include <string>

namespace mobile::service::stock::sync {

// What the update monitor asks of the backend core (BackendUpdateCheckServices
// binds it to the real services):
// - loadUpdate: `UpdateService.loadUpdate`, answered on the bus with
//   "getUpdateResponse" or "getUpdatesFailure";
// - checkVersion: `SoftwareInfoResolver.checkVersion`, answered with
//   "softwareVersionChecked" (details "success" when the check ran);
// - hasConnection: `ConnectionMonitor.hasConnection`, whose changes come as
//   "connectionStatusChanged".
class UpdateCheckServices {
public:
    virtual ~UpdateCheckServices() = default;
    virtual bool isSoftwareResolved() const = 0;
    virtual bool isSoftwareValid() const = 0;
    // `SoftwareInfoResolver.load`, answered with "softwareInfoResolved".
    virtual void loadSoftwareInfo() = 0;
    virtual void checkVersion() = 0;
    virtual bool hasConnection() const = 0;
    virtual std::string softwareVersion() const = 0;
    virtual void loadUpdate(const std::string& softwareVersion) = 0;
};

}  // namespace mobile::service::stock::sync
