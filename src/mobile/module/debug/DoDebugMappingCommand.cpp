/*
 * Registers the overlay's view, then ties the hidden square on the root view to the alert service
 * that shows the overlay.
 */
#include "mobile/module/debug/DoDebugMappingCommand.h"

#include <memory>

#include "mobile/module/debug/DebugLogButton.h"
#include "mobile/module/debug/DebugLogOverlay.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/framework/Injector.h"
#include "platform/framework/MediatorMap.h"
#include "ui/UIEngine.h"

namespace mobile::module::debug {

void DoDebugMappingCommand::execute() {
    // The registry is shared by the whole process, so the flag is static too: a later execution
    // skips the definition but still installs the square.
    static bool defined = false;
    if (!defined) {
        defined = true;
        defineDebugViews(mobile::ui::view::ClassRegistry::shared());
    }
    // The application's root view, where there is one (a context with views).
    auto views = injector().tryGet<platform::MediatorMap>();
    // The cast also gives null for a context view that cannot hold children.
    auto root = views ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(views->contextView()) : nullptr;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!root || !alerts) return;
    // The button outlives a single application context, so its callback must not keep the alert
    // service alive; once the service is gone, a double tap does nothing.
    std::weak_ptr<mobile::ui::dialogues::CommunicationProxy> service = alerts;
    DebugLogButton::logButton().init(*root, &::ui::UIEngine::sharedEngine(), [service] {
        if (auto alertService = service.lock()) alertService->showOverlayViewContoller<DebugLogOverlayController>();
    });
}

}  // namespace mobile::module::debug
