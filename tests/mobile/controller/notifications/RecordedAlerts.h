#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/notifications/CommunicationProxy.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {

using mobile::controller::notifications::CommunicationProxy;

// Alerts that remember what was shown and keep the handlers for the test to answer.
class RecordedAlerts : public CommunicationProxy {
public:
    void show(const std::string& title, const std::string& message, const std::string& closeKey,
              std::function<void()> onClose) override {
        shown.push_back(title + "|" + message + "|" + closeKey);
        close = std::move(onClose);
    }
    void ask(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>& options,
             std::function<void(const std::string&)> onAnswer) override {
        std::string text = titleKey + "|" + messageKey;
        for (const auto& o : options) text += "|" + o;
        shown.push_back(text);
        answer = std::move(onAnswer);
    }
    void clearWait() override { shown.push_back("clearWait"); }
    void toast(const std::string& key, double seconds) override {
        shown.push_back("toast " + key + " " + std::to_string(static_cast<int>(seconds * 10)));
    }
    std::vector<std::string> shown;
    std::function<void()> close;
    std::function<void(const std::string&)> answer;
};

// A started application whose alerts are recorded, with a free notification lock.
class RunningWithAlerts : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
        beforeBuild();
        build();
        invoke();
        alerts = std::make_shared<RecordedAlerts>();
        app->context()->injector().mapValue<CommunicationProxy>(alerts);
        record();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
    }
    // Runs after the process was reset and before the application is built.
    virtual void beforeBuild() {}
    std::shared_ptr<RecordedAlerts> alerts;
};

}  // namespace mobile_test
