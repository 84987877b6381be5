#include "mobile/controller/device/LockInvalidDeviceCommand.h"

#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::device {

namespace {

using notifications::NotificationsLock;
using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

class DeviceLockPrompt : public notifications::NotificationLockTask,
                         public std::enable_shared_from_this<DeviceLockPrompt> {
public:
    enum State { NOT_VERIFIED = 0, VERIFICATION_FAILED = 1, CONFIRMED_INVALID = 2 };

    explicit DeviceLockPrompt(platform::Injector& in)
        : alerts_(in.get<CommunicationProxy>()),
          bus_(in.get<platform::EventDispatcher>()),
          validator_(in.get<DeviceValidator>()),
          stock_(in.get<model::Stock>()) {}

    void run() override {
        static const char* messages[] = {"deviceValidationRequired", "deviceVerificationError", "deviceInvalidMessage"};
        std::vector<PromptOptionPtr> options{PromptOption::EXIT};
        if (state_ == NOT_VERIFIED) options.push_back(verify_);
        if (state_ == VERIFICATION_FAILED) options.push_back(PromptOption::RETRY);
        std::weak_ptr<DeviceLockPrompt> self = shared_from_this();
        alerts_->ask(messages[state_], std::string("deviceValidationTitle"), [self](const PromptOptionPtr& answer) {
            if (auto prompt = self.lock()) prompt->answered(answer);
        }, options);
    }

private:
    void answered(const PromptOptionPtr& answer) {
        if (answer == PromptOption::EXIT) {
            run();
            bus_->dispatchEvent(std::make_shared<software::events::ShutdownEvent>());
            return;
        }
        alerts_->wait("verifyingDevice");
        std::weak_ptr<DeviceLockPrompt> self = shared_from_this();
        updated_ = bus_->subscribe(model::events::StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
                                   [self](platform::Event&) {
                                       if (auto p = self.lock()) p->settingsIn();
                                   });
        failed_ = bus_->subscribe(service::events::UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE,
                                  [self](platform::Event&) {
                                      if (auto p = self.lock()) p->settingsFailed();
                                  });
        bus_->dispatchEvent(std::make_shared<service::stock::UpdateServiceRequestEvent>(
            service::stock::UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED));
    }
    void stopListening() {
        updated_ = {};
        failed_ = {};
    }
    void settingsFailed() {
        stopListening();
        state_ = VERIFICATION_FAILED;
        run();
    }
    void settingsIn() {
        stopListening();
        validator_->refresh(*stock_);
        if (!validator_->isValid()) {
            state_ = CONFIRMED_INVALID;
            run();
            return;
        }
        auto keep = shared_from_this();
        NotificationsLock::release(*this);
        bus_->dispatchEvent(std::make_shared<HardwareEvent>(HardwareEvent::INVALID_DEVICE_UNLOCKED));
    }

    std::shared_ptr<CommunicationProxy> alerts_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<DeviceValidator> validator_;
    std::shared_ptr<model::Stock> stock_;
    State state_ = NOT_VERIFIED;
    const PromptOptionPtr verify_ = PromptOption::make("verify");
    platform::Subscription updated_, failed_;
};

}  // namespace

void LockInvalidDeviceCommand::execute() {
    NotificationsLock::acquire(std::make_shared<DeviceLockPrompt>(injector()), NotificationsLock::PRIORITY_HIGH);
}

}  // namespace mobile::controller::device
