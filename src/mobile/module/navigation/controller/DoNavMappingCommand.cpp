/*
 * Sets up navigation in the injector: the process mapper, the manager with the platform's back
 * key, the adapters other components use to reach it, and the flows. One manager instance serves
 * flows, screens and dialogues alike, so they share one stack and one list of back key handlers.
 * Requests that name a flow by string pass through an adapter, which forwards them to that manager
 * and turns a flow's end into a callback.
 */
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/FlowSources.h"
#include "mobile/controller/navDef/Flows.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/module/navigation/ControllerWrapperProcess.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::module::navigation::controller {

namespace {

// Tells a presented flow's end to one of two callbacks.
class OutcomeDelegate : public INavProcessDelegate {
public:
    OutcomeDelegate(std::function<void()> onFinished, std::function<void()> onCancelled)
        : onFinished_(std::move(onFinished)), onCancelled_(std::move(onCancelled)) {}
    void processCreated(NavProcess&) override {}
    void processFinished(NavProcess&) override {
        // Either callback may be empty, in which case that ending is silently ignored.
        if (onFinished_) onFinished_();
    }
    void processCancelled(NavProcess&) override {
        if (onCancelled_) onCancelled_();
    }

private:
    std::function<void()> onFinished_;
    std::function<void()> onCancelled_;
};

// The start-up steps and the stock reload name flows; these turn their
// requests into the manager's.
class ManagerPorts : public mobile::controller::startup::StartupNavigation {
public:
    explicit ManagerPorts(std::shared_ptr<navigation::NavManager> manager) : manager_(std::move(manager)) {}
    void setCurrentProcess(const std::string& processClass, bool animate, bool force) override {
        manager_->setCurrentProcess(processClass, animate, force);
    }
    bool isCurrentProcess(const std::string& processClass) const override {
        // Without a current process the answer is false. Otherwise isKindOf decides, so a base
        // class name the flow declares matches as well as its own.
        return manager_->currentProcess() && manager_->currentProcess()->isKindOf(processClass);
    }
    bool isActiveProcess(const std::string& processClass) const override {
        return manager_->activeProcess() && manager_->activeProcess()->isKindOf(processClass);
    }
    void presentProcess(const std::string& processClass, std::function<void()> onFinished,
                        std::function<void()> onCancelled) override {
        // The delegate takes over both callbacks, and the flow lets go of it when it is
        // terminated.
        manager_->presentProcess(processClass, std::make_shared<OutcomeDelegate>(std::move(onFinished), std::move(onCancelled)));
    }
    void dispose() override { manager_->dispose(); }

private:
    std::shared_ptr<navigation::NavManager> manager_;
};

}  // namespace

// Android is tested first and has its own key; platforms that are not mobile get the desktop key,
// and any other mobile platform gets 0.
std::uint32_t DoNavMappingCommand::backKeyFor(const ::util::system::Platform& platform) {
    if (platform == ::util::system::Platform::ANDROID) return NavManager::ANDROID_BACK_KEY;
    if (!platform.isMobile()) return NavManager::DESKTOP_BACK_KEY;
    return 0;
}

void DoNavMappingCommand::execute() {
    auto& in = injector();
    auto properties = in.tryGet<service::local::ApplicationProperties>();
    // The platform set in the application properties wins; the one detected at run time is used
    // only when no properties are mapped.
    std::uint32_t backKey = backKeyFor(properties ? properties->platform() : ::util::system::Platform::current());
    in.mapSingletonOf<NavProcessMapper, NavProcessMapperImpl>();
    auto manager = std::make_shared<NavManager>(in, backKey);
    in.mapValue<NavManager>(manager);
    // Dialogues register their back key handlers with the same manager as the screens.
    mobile::ui::dialogues::Dialogue::setBackKeyController(manager);
    auto ports = std::make_shared<ManagerPorts>(manager);
    in.mapValue<mobile::controller::startup::StartupNavigation>(ports);
    // The same adapter object under a second interface. This NavManager is the stock reload's own
    // type, not the manager mapped above.
    in.mapValue<mobile::controller::stock::sync::NavManager>(ports);
    // Mapped ahead of the application's flows; as a later mapping of a name replaces the earlier
    // one, mapFlows can still override it.
    mapProcess<NavPresentationProcess>(in);
    mobile::controller::navDef::mapFlows(in);
    mobile::controller::navDef::mapFlowSources(in);
    // What the account screens remember between themselves and the flows.
    in.mapSingleton<mobile::controller::navDef::TransientAccountData>();
}

}  // namespace mobile::module::navigation::controller
