#pragma once

#include <memory>

#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {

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
        app->context()->injector().mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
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
