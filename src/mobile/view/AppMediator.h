#pragma once

#include <memory>

#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/view/BrisolaContextView.h"
#include "platform/framework/Mediator.h"

namespace mobile::startup {
class ProcessEvent;
}

namespace mobile::view {

// The root view's link to the runtime's process events. It waits for the
// first invocation (at once after a reset), turns desktop launch arguments
// "storage <folder>" into the data-build mode, continues the chain with
// "mappingComplete", relays activation, deactivation and invocation as
// AppEvents once start-up is complete, and catches errors nothing else did
// (in a data-build run they end the run through "buildDataLoadComplete").
// The context's "shutdown" silences it; "shutdownComplete" marks the reset.
class AppMediator : public platform::MediatorOf<BrisolaContextView> {
public:
    static constexpr const char* TAG = "AppMediator";
    static constexpr const char* UNCAUGHT_PREFIX = "Uncaught error caught by global error handler: ";

    void inject(platform::Injector& injector);
    void onRegister() override;

private:
    void listenToChain();
    void onInvoke(const startup::ProcessEvent& event);
    void checkDataMode();
    void onAppTypeResolved(const platform::Event& event);
    void onStartupComplete();
    void onActivate();
    void onDeactivate();
    void onUncaughtError(const startup::ProcessEvent& event);
    void onShutdown();
    void onShutdownComplete();
    void trackLaunch(const char* launchType);

    std::shared_ptr<model::app::AppInvocationState> state_;
    std::shared_ptr<controller::startup::facts::StartupFacts> properties_;
    platform::ListenerId resolvedId_ = 0;
    platform::ListenerId retailerNeededId_ = 0;
    platform::ListenerId startupCompleteId_ = 0;
    bool active_ = true;
    bool trackingAllowed_ = false;
};

}  // namespace mobile::view
