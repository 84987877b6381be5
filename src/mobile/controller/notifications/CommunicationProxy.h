#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mobile::controller::notifications {

// The application's alerts, as the start-up, the software checks and the
// notices call them. Texts named "...Key" are locale keys; title and
// message of show() are shown as written. The navigation's alert service
// implements it (until it lands, the navigation stand-in logs them).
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

}  // namespace mobile::controller::notifications
