/*
 * Decides whether the resolved software may run, and drives the retry and the forced upgrade when
 * it may not. ValidateSoftwareCommand maps itself and the retry command to the resolver's outcome,
 * starts the load and is run again by the result. Invalid software leads to UpgradePrompt, which
 * takes the notification lock and turns the user's answer into an event. UpgradeSoftwareCommand
 * opens the address and requests shutdown only on success; the prompt relies on that to know
 * whether it must ask again.
 */
#include "mobile/controller/software/SoftwareCommands.h"

#include <algorithm>
#include <memory>

#include "common/util/logging/Log.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/web/UrlOpener.h"
#include "util/system/Platform.h"

namespace mobile::controller::software {

using common::util::logging::Log;
using events::SoftwareEvent;
using events::SoftwareUpgradeRequestEvent;
using notifications::NotificationsLock;
using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using service::events::SoftwareInfoResolutionEvent;
using service::events::SoftwareInfoResolutionFailureEvent;
using stock::build::BuildDataEvent;
using startup::facts::StartupFacts;

namespace {

bool isIOS() { return ::util::system::Platform::current() == ::util::system::Platform::IOS; }

void dispatchOn(platform::EventDispatcher& bus, platform::EventPtr event) { bus.dispatchEvent(std::move(event)); }

// The notice behind the forced upgrade. It has no call to NotificationsLock::release(), so once it
// is current the other notices stay in the queue. The lock's shared pointer keeps it alive between
// questions.
class UpgradePrompt : public notifications::NotificationLockTask,
                      public std::enable_shared_from_this<UpgradePrompt> {
public:
    UpgradePrompt(std::shared_ptr<CommunicationProxy> alerts, std::shared_ptr<platform::EventDispatcher> bus)
        : alerts_(std::move(alerts)), bus_(std::move(bus)) {}
    void run() override {
        std::vector<PromptOptionPtr> options;
        // iOS gets only the upgrade option, as a shutdown request is ignored there.
        if (!isIOS()) options.push_back(quit_);
        options.push_back(upgrade_);
        // The callback holds the prompt weakly: the prompt owns the alert service, so a strong
        // reference kept there would form a cycle. An answer that arrives after the prompt is gone
        // does nothing.
        std::weak_ptr<UpgradePrompt> self = shared_from_this();
        alerts_->ask("yourApplicationIsOutOfDate", std::nullopt, [self](const PromptOptionPtr& answer) {
            if (auto prompt = self.lock()) prompt->answered(answer);
        }, options);
    }

private:
    void answered(const PromptOptionPtr& answer) {
        bool shutdownAsked = false;
        // Listens only for the length of this call, since the handler writes to a local variable.
        // It must be in place before the dispatch below, because a shutdown requested during that
        // dispatch is what counts.
        auto watch = bus_->subscribe(events::ShutdownEvent::SHUTDOWN_REQUESTED,
                                     [&](platform::Event&) { shutdownAsked = true; });
        // The answer is compared with the option object this prompt offered. Anything else,
        // including an empty answer, counts as a wish to upgrade.
        if (answer == quit_)
            dispatchOn(*bus_, std::make_shared<events::ShutdownEvent>());
        else
            dispatchOn(*bus_, std::make_shared<SoftwareUpgradeRequestEvent>());
        // Never leave the user without the prompt while every notice waits
        // behind it: on iOS, or when the upgrade address could not be opened.
        if (isIOS() || !shutdownAsked) run();
    }
    std::shared_ptr<CommunicationProxy> alerts_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    const PromptOptionPtr quit_ = PromptOption::make("quit");
    const PromptOptionPtr upgrade_ = PromptOption::make("upgrade");
};

}  // namespace

void ValidateSoftwareCommand::execute() {
    Log::d("executing", TAG);
    auto resolver = injector().get<service::remote::SoftwareInfoResolver>();
    auto& map = commandMap();
    if (!resolver->isSoftwareResolved()) {
        // The command can run several times before the software is resolved; the checks keep a
        // second mapping from being added. This mapping is for one use, while the retry mapping
        // stays through repeated failures until a resolved run removes it.
        if (!map.hasEventCommand<ValidateSoftwareCommand, SoftwareInfoResolutionEvent>(
                SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED))
            map.mapEvent<ValidateSoftwareCommand, SoftwareInfoResolutionEvent>(
                SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED, true);
        if (!map.hasEventCommand<RetrySoftwareResolutionCommand, SoftwareInfoResolutionFailureEvent>(
                SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR))
            map.mapEvent<RetrySoftwareResolutionCommand, SoftwareInfoResolutionFailureEvent>(
                SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR);
        // Both mappings stand before the load starts, so even an immediate outcome finds its
        // command.
        resolver->load();
        return;
    }
    map.unmapEvent<RetrySoftwareResolutionCommand, SoftwareInfoResolutionFailureEvent>(
        SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR);
    if (!resolver->isSoftwareValid()) {
        dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_REQUIRED);
        return;
    }
    // An available upgrade does not hold up validation. A valid version with a newer one out and a
    // retailer still needed gives SOFTWARE_UPDATE_AVAILABLE, then
    // SOFTWARE_VERSION_FOR_GENERIC_VALIDATED.
    if (resolver->isUpgradeAvailable()) dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_AVAILABLE);
    dispatch<SoftwareEvent>(injector().get<StartupFacts>()->doesAppNeedRetailer()
                                ? SoftwareEvent::SOFTWARE_VERSION_FOR_GENERIC_VALIDATED
                                : SoftwareEvent::SOFTWARE_VERSION_VALIDATED);
}

void RetrySoftwareResolutionCommand::execute() {
    // A data-build run ends with the error line instead of an alert that would wait for a user.
    if (injector().get<StartupFacts>()->isDataMode()) {
        dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, BUILD_ERROR);
        return;
    }
    // The alert may be closed after this command, or even its context, is gone. Weak pointers keep
    // the callback from prolonging these objects' lives, and each is checked before use.
    std::weak_ptr<service::remote::SoftwareInfoResolver> resolver = injector().get<service::remote::SoftwareInfoResolver>();
    std::weak_ptr<CommunicationProxy> alerts = injector().get<CommunicationProxy>();
    std::weak_ptr<startup::StartupNavigation> nav = injector().tryGet<startup::StartupNavigation>();
    // Every way of closing the alert retries; the splash shows its own progress.
    injector().get<CommunicationProxy>()->show(
        "pleaseEnsureYouCanConnectToTheInternet", std::string("dataUnavailable"), std::string("retry"),
        [resolver, alerts, nav] {
            auto navigation = nav.lock();
            auto proxy = alerts.lock();
            if (proxy && !(navigation && navigation->isActiveProcess("SplashProcess"))) proxy->wait("tryingToConnect");
            if (auto r = resolver.lock()) r->load();
        });
}

void DemandSoftwareUpgradeCommand::execute() {
    if (injector().get<StartupFacts>()->isDataMode()) {
        dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, BUILD_ERROR);
        return;
    }
    // High priority puts the prompt ahead of waiting notices of lower priority, but it does not
    // interrupt the one on screen. Without canOverrideCurrent, a second demand is ignored while a
    // prompt holds the lock.
    NotificationsLock::acquire(std::make_shared<UpgradePrompt>(injector().get<CommunicationProxy>(),
                                                               injector().get<platform::EventDispatcher>()),
                               NotificationsLock::PRIORITY_HIGH);
}

std::string UpgradeSoftwareCommand::openableAddress(std::string address) {
    address.erase(std::remove(address.begin(), address.end(), '\\'), address.end());
    for (const char* scheme : {"https://", "market://", "itms-apps://"})
        if (address.rfind(scheme, 0) == 0 && address.size() > std::string(scheme).size()) return address;
    return {};
}

void UpgradeSoftwareCommand::execute() {
    auto uri = injector().get<StartupFacts>()->upgradeUri;
    if (!uri || uri->empty()) {
        Log::e("Upgrade URL is null", TAG);
        return;
    }
    std::string address = openableAddress(*uri);
    // Returning without a ShutdownEvent is the signal UpgradePrompt waits on: it sees that no
    // shutdown was requested and shows itself again.
    if (address.empty() || !platform::UrlOpener::open(address)) {
        Log::e("Upgrade URL cannot be opened", TAG);
        return;
    }
    Log::d("Navigating to upgrade URI: " + address, TAG);
    dispatch<events::ShutdownEvent>();
}

}  // namespace mobile::controller::software
