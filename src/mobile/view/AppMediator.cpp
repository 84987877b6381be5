/*
 * Maps process and context events to handlers that share the invocation state, the start-up facts
 * and two flags. checkDataMode starts the chain, either from onRegister or from an invocation that
 * still finds the state at launch. onAppTypeResolved opens the launch tracking that onActivate
 * uses for resumes, and onStartupComplete sends the first activation state, after which onActivate
 * and onDeactivate relay changes directly. onShutdown clears the listeners and leaves one for the
 * end of the shutdown, whose handler sets the reset mark.
 */
#include "mobile/view/AppMediator.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/framework/ContextEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::view {

using common::util::logging::Log;
using controller::startup::events::StartupEvent;
using controller::startup::events::AppEvent;
using controller::stock::build::BuildDataEvent;
using module::analytics::events::MPAppLaunch;
using startup::ProcessEvent;
using startup::ProcessEvents;

namespace {
// Launch arguments may carry addresses or tokens: logs show their start only.
std::string shortened(const std::vector<std::string>& arguments) {
    constexpr std::size_t kMax = 24;
    std::string text;
    for (const auto& a : arguments) {
        if (!text.empty()) text += ",";
        // An argument of 24 characters stays whole; one of 30 becomes its first 24 followed by
        // three dots.
        text += a.size() > kMax ? a.substr(0, kMax) + "..." : a;
    }
    return text;
}
}  // namespace

// Must run before onRegister, which dereferences state_ at once.
void AppMediator::inject(platform::Injector& injector) {
    state_ = injector.get<model::app::AppInvocationState>();
    properties_ = injector.get<controller::startup::facts::StartupFacts>();
}

void AppMediator::onRegister() {
    // The chain's listeners come first, because checkDataMode dispatches MAPPING_COMPLETE and what
    // follows from it could otherwise pass before anyone here listens.
    listenToChain();
    if (!state_->isLaunch()) checkDataMode();
    eventMap().mapListener<ProcessEvent>(ProcessEvents::application(), ProcessEvent::INVOKE,
                                         [this](ProcessEvent& e) { onInvoke(e); });
}

void AppMediator::listenToChain() {
    auto resolved = [this](platform::Event& e) { onAppTypeResolved(e); };
    resolvedId_ = addContextListener(StartupEvent::APP_TYPE_CHECKED, resolved);
    retailerNeededId_ = addContextListener(StartupEvent::APP_TYPE_CHECKED_RETAILER_NEEDED, resolved);
    startupCompleteId_ =
        addContextListener(StartupEvent::STARTUP_COMPLETE, [this](platform::Event&) { onStartupComplete(); });
    addContextListener(platform::ContextEvent::SHUTDOWN, [this](platform::Event&) { onShutdown(); });
    auto& app = ProcessEvents::application();
    eventMap().mapListener<platform::Event>(app, ProcessEvent::ACTIVATE, [this](platform::Event&) { onActivate(); });
    eventMap().mapListener<platform::Event>(app, ProcessEvent::DEACTIVATE,
                                            [this](platform::Event&) { onDeactivate(); });
}

void AppMediator::onInvoke(const ProcessEvent& event) {
    Log::v("Handling invoke event=" + event.reason + ", arguments=" + shortened(event.arguments), TAG);
    // Read before updateState, so the choice rests on the state as it was before this invocation.
    bool wasLaunch = state_->isLaunch();
    state_->updateState(event.reason, event.arguments);
    if (wasLaunch) checkDataMode();
    dispatch<AppEvent>(AppEvent::APP_INVOKED);
}

void AppMediator::checkDataMode() {
    const auto& args = state_->arguments();
    // Arguments "storage" and "out" enable data mode with "out"; a lone "storage" has no folder
    // and changes nothing.
    if (!properties_->isMobilePlatform && args.size() >= 2 && args[0] == "storage")
        properties_->enableDataMode(args[1]);
    // isDataMode is asked after the step above, so a data run gets the handler even under a
    // debugger.
    if (!properties_->isDebugger || properties_->isDataMode())
        eventMap().mapListener<ProcessEvent>(view()->mainLoader(), ProcessEvent::UNCAUGHT_ERROR,
                                             [this](ProcessEvent& e) { onUncaughtError(e); });
    dispatch<StartupEvent>(StartupEvent::MAPPING_COMPLETE);
}

void AppMediator::onAppTypeResolved(const platform::Event& event) {
    // A generic build passes here twice: before and after the retailer is chosen.
    if (event.type() == StartupEvent::APP_TYPE_CHECKED) {
        eventMap().unmapListener(resolvedId_);
        eventMap().unmapListener(retailerNeededId_);
    }
    // The launch type is chosen before updateResetStatus(false) clears the mark it depends on.
    trackLaunch(state_->isReset() ? MPAppLaunch::LAUNCH_TYPE_RESET : MPAppLaunch::LAUNCH_TYPE_START);
    trackingAllowed_ = true;
    state_->updateResetStatus(false);
}

void AppMediator::onStartupComplete() {
    eventMap().unmapListener(startupCompleteId_);
    state_->setStartupComplete();
    // active_ kept the changes that were held back during start-up: an application deactivated
    // meanwhile reports APP_DEACTIVATE here.
    dispatch<AppEvent>(active_ ? AppEvent::APP_ACTIVATE : AppEvent::APP_DEACTIVATE);
}

void AppMediator::onActivate() {
    Log::v("appActivateHandler()", TAG);
    // Tested before active_ is set, so only a return from deactivation counts as a resume; active_
    // starts true, so a first ACTIVATE tracks nothing.
    if (trackingAllowed_ && !active_) trackLaunch(MPAppLaunch::LAUNCH_TYPE_RESUME);
    active_ = true;
    if (state_->isStartupComplete()) dispatch<AppEvent>(AppEvent::APP_ACTIVATE);
}

void AppMediator::onDeactivate() {
    Log::v("appDeactivateHandler()", TAG);
    active_ = false;
    if (state_->isStartupComplete()) dispatch<AppEvent>(AppEvent::APP_DEACTIVATE);
}

void AppMediator::onUncaughtError(const ProcessEvent& event) {
    std::string text = std::string(UNCAUGHT_PREFIX) + event.errorText;
    if (properties_->isDataMode())
        dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, text);
    else
        Log::e(text, TAG);
}

void AppMediator::onShutdown() {
    trackingAllowed_ = false;
    eventMap().unmapListeners();
    // Added after unmapListeners, which would remove it too.
    addContextListener(platform::ContextEvent::SHUTDOWN_COMPLETE, [this](platform::Event&) { onShutdownComplete(); });
}

void AppMediator::onShutdownComplete() {
    trackingAllowed_ = false;
    eventMap().unmapListeners();
    // The mark is set first, so handlers of APP_RESET already find it.
    state_->updateResetStatus(true);
    dispatch<AppEvent>(AppEvent::APP_RESET);
}

void AppMediator::trackLaunch(const char* launchType) { MPAppLaunch(launchType).track(); }

}  // namespace mobile::view
