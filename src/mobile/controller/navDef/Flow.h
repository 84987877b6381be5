#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/controller/navDef/FlowAnalytics.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "platform/framework/Injector.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::controller::navDef {

using module::navigation::NavData;
using module::navigation::NavProcess;
using module::navigation::NavViewController;

// The base of the application's flows: services looked up optionally (a
// module not composed leaves its step out), analytics, the alert service,
// a top-screen test, and callbacks that stay quiet once the flow is gone.
class Flow : public NavProcess {
public:
    BRISOLA_NAV_CLASS(Flow, NavProcess)
    explicit Flow(platform::Injector& injector);

protected:
    // The flow's top screen is (a kind of) that class.
    bool topIs(const char* controllerClass) const;
    void screenViewed(const std::string& screenName);
    void track(const AnalyticsEvent& event);
    template <class S>
    std::shared_ptr<S> service() {
        return injector().tryGet<S>();
    }
    template <class S>
    std::shared_ptr<S> service(const std::string& name) {
        return injector().tryGet<S>(name);
    }
    // A callback for a dialogue, a service or a timer: it runs only while
    // this flow lives and has not been terminated.
    //   commProxy->ask(key, title, guarded<const PromptOptionPtr&>([this](const PromptOptionPtr& o) { ... }));
    template <class... A, class F>
    std::function<void(A...)> guarded(F fn) {
        std::weak_ptr<NavProcess> self = shared_from_this();
        return [self, fn = std::move(fn)](A... args) {
            auto alive = self.lock();
            if (!alive || alive->isTerminated()) return;
            fn(args...);
        };
    }

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> commProxy;
};

}  // namespace mobile::controller::navDef
