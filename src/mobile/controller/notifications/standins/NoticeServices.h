#pragma once

// Services the notices use, from subsystems not in this build yet: the alert
// service (subsystem 12); the update monitor is the stock synchroniser's own
// and the push notifications are the push registration's. The alert service
// is the least its notices need and is bound by MapServicesCommand; the real
// service replaces this binding.

#include <functional>
#include <string>
#include <vector>

#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"

namespace mobile::controller::notifications::standins {

// The application's alerts. Texts named "...Key" are locale keys; title and
// message of show() are shown as written.
class CommunicationProxy {
public:
    virtual ~CommunicationProxy() = default;
    virtual void show(const std::string& title, const std::string& message, const std::string& closeKey,
                      std::function<void()> onClose) = 0;
    virtual void ask(const std::string& titleKey, const std::string& messageKey,
                     const std::vector<std::string>& optionKeys, std::function<void(const std::string&)> onAnswer) = 0;
    virtual void clearWait() = 0;
    virtual void toast(const std::string& messageKey, double seconds) = 0;
};

// Without screens an alert is only logged and never answered.
class LoggedAlerts : public CommunicationProxy {
public:
    void show(const std::string& title, const std::string& message, const std::string& closeKey,
              std::function<void()> onClose) override;
    void ask(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>& optionKeys,
             std::function<void(const std::string&)> onAnswer) override;
    void clearWait() override {}
    void toast(const std::string& messageKey, double seconds) override;
};

// The update monitor, which announces update news only while allowed.
using UpdatesMonitor = service::stock::sync::UpdatesMonitor;

// Subsystem 9's update news.
using SynchronisationEvent = service::stock::sync::SynchronisationEvent;

}  // namespace mobile::controller::notifications::standins
