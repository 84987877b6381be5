/*
 * Decides when push messages and data updates may claim the user's attention, using one lock that
 * notices hold in turn. Enabling maps the command that presents a pending push message, and
 * disabling unmaps it, so a push arriving in between is announced by an event that this command no
 * longer hears. A push notice frees the lock when its alert closes. An update notice starts the
 * update and keeps the lock until the completion command runs or the user declines a retry after a
 * failure.
 */
#include "mobile/controller/notifications/NoticeCommands.h"

#include <memory>

#include "common/util/logging/Log.h"
#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/service/events/PushNotificaitonEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::notifications {

using common::util::logging::Log;
using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using service::stock::sync::SynchronisationEvent;
using service::stock::sync::UpdatesMonitor;

namespace {

// Title and body as the push gave them (a text that is no locale key shows
// as written); an empty title gives the application's name.
class PushNotice : public NotificationLockTask, public std::enable_shared_from_this<PushNotice> {
public:
    PushNotice(std::shared_ptr<CommunicationProxy> alerts, std::string title, std::string body)
        : alerts_(std::move(alerts)), title_(std::move(title)), body_(std::move(body)) {}
    void run() override {
        // The alert's callback holds the notice weakly, so an open alert does not keep it alive;
        // if the notice is already gone at closing time, there is nothing to release.
        std::weak_ptr<PushNotice> self = shared_from_this();
        alerts_->show(body_, title_, std::string("close"), [self] {
            if (auto notice = self.lock()) NotificationsLock::release(*notice);
        });
    }

private:
    std::shared_ptr<CommunicationProxy> alerts_;
    std::string title_;
    std::string body_;
};

// Occupies the lock for the length of an update. Its run only dispatches the request and returns
// without releasing, so the completion and failure commands have to free the lock through
// releaseIfHolding.
class CriticalUpdatesNotice : public NotificationLockTask {
public:
    explicit CriticalUpdatesNotice(std::shared_ptr<platform::EventDispatcher> bus) : bus_(std::move(bus)) {}
    void run() override { bus_->dispatchEvent(std::make_shared<SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_REQUESTED)); }

    // The notice that asked for the running update, while it holds or awaits the lock.
    static std::weak_ptr<CriticalUpdatesNotice>& running() {
        // Weak, so this record does not prolong the notice's life; once its last owner drops it,
        // lock() gives null and releaseIfHolding does nothing.
        static std::weak_ptr<CriticalUpdatesNotice> notice;
        return notice;
    }
    // Only the notice that holds the lock frees it; an update started
    // elsewhere leaves the lock to its holder.
    static void releaseIfHolding() {
        if (auto notice = running().lock()) NotificationsLock::release(*notice);
    }

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
};

}  // namespace

void EnableAutomaticNotificationsCommand::execute() {
    // An invalid device is reported, but the steps below still run.
    if (!injector().get<device::DeviceValidator>()->isValid())
        dispatch<device::HardwareEvent>(device::HardwareEvent::LOCK_INVALID_DEVICE);
    // Enabling can happen repeatedly without a disable in between; the check keeps the command
    // from being mapped a second time.
    if (!commandMap().hasEventCommand<PresentPushNotificationCommand, AutomaticNotificationEvent>(
            AutomaticNotificationEvent::PRESENT_PUSH_NOTIFICATION))
        commandMap().mapEvent<PresentPushNotificationCommand, AutomaticNotificationEvent>(
            AutomaticNotificationEvent::PRESENT_PUSH_NOTIFICATION);
    // Must follow the mapping, since the command only hears the event once mapped. This shows a
    // message that came in while notices were off.
    dispatch<AutomaticNotificationEvent>(AutomaticNotificationEvent::PRESENT_PUSH_NOTIFICATION);
    injector().get<UpdatesMonitor>()->setNotificationsState(true);
}

void DisableAutomaticNotificationsCommand::execute() {
    commandMap().unmapEvent<PresentPushNotificationCommand, AutomaticNotificationEvent>(
        AutomaticNotificationEvent::PRESENT_PUSH_NOTIFICATION);
    injector().get<UpdatesMonitor>()->setNotificationsState(false);
}

void HandlePushNotificationCommand::execute() {
    auto& push = eventAs<service::events::PushNotificaitonEvent>();
    std::string keys;
    // Only the key names reach the log, joined as "a,b", and not their values. A payload that is
    // not an object logs an empty list.
    if (push.payload.isObject())
        for (const auto& key : push.payload.keys()) keys += (keys.empty() ? "" : ",") + key;
    Log::d("Notification data keys: " + keys, TAG);
    if (push.hasPendingMessage)
        dispatch<AutomaticNotificationEvent>(AutomaticNotificationEvent::PRESENT_PUSH_NOTIFICATION);
}

void PresentPushNotificationCommand::execute() {
    auto pending = injector().get<service::remote::PushNotificationsService>()->clearPendingNotification();
    // With no pending message there is nothing to show, so a repeated event ends here without
    // taking the lock.
    if (!pending) return;
    std::string title = pending->title.value_or("");
    if (title.empty()) title = injector().get<service::local::ApplicationProperties>()->name();
    NotificationsLock::acquire(std::make_shared<PushNotice>(injector().get<CommunicationProxy>(), std::move(title),
                                                            pending->body.value_or("")),
                               NotificationsLock::PRIORITY_MEDIUM, true);
}

void NotifyOfCriticalUpdatesCommand::execute() {
    auto notice = std::make_shared<CriticalUpdatesNotice>(injector().get<platform::EventDispatcher>());
    // A second one while an update notice holds the lock is ignored by the
    // lock; a queued one is replaced by the newcomer.
    auto running = CriticalUpdatesNotice::running().lock();
    // The record moves to the newcomer unless the recorded notice is the lock's current task.
    // Overwriting it in that case would leave the completion command releasing the wrong notice,
    // and the real holder would keep the lock.
    if (!running || NotificationsLock::currentTask() != running.get()) CriticalUpdatesNotice::running() = notice;
    NotificationsLock::acquire(notice, NotificationsLock::PRIORITY_MEDIUM);
}

void NotifyOfUpdateCompletion::execute() {
    auto alerts = injector().get<CommunicationProxy>();
    alerts->clearWait();
    // Home shows the updated data: at once, without asking the active flow.
    auto nav = injector().tryGet<startup::StartupNavigation>();
    if (nav && !injector().get<service::local::ApplicationProperties>()->isBrisolaAir())
        nav->setCurrentProcess("HomeProcess", false, true);
    alerts->fade("yourDataUpdateIsComplete", 2.5);
    // Freed last, after the wait is cleared, home is requested and the message is shown.
    CriticalUpdatesNotice::releaseIfHolding();
}

void NotifyOfUpdateFailureCommand::execute() {
    auto alerts = injector().get<CommunicationProxy>();
    alerts->clearWait();
    auto bus = injector().get<platform::EventDispatcher>();
    // Choosing retry keeps the lock, so the same notice covers the second attempt; any other
    // answer gives it up. The callback captures the dispatcher itself because the answer may
    // arrive after this command has ended.
    alerts->ask("checkConnectionUpdatesFailed", std::string("updatesFailed"),
                [bus](const PromptOptionPtr& answer) {
                    if (answer == PromptOption::RETRY)
                        bus->dispatchEvent(
                            std::make_shared<SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_REQUESTED));
                    else
                        CriticalUpdatesNotice::releaseIfHolding();
                },
                {PromptOption::CANCEL, PromptOption::RETRY});
}

}  // namespace mobile::controller::notifications
