#pragma once

#include <optional>
#include <string>

#include "mobile/model/app/AppInvocationState.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock::sync {

// Runs `fn` on the object bound for T; a module that is not bound is not
// there, and its step is skipped.
template <class T, class F>
void ifBound(platform::Injector& injector, F&& fn) {
    if (auto object = injector.tryGet<T>()) fn(*object);
}

// The alert service's wait panel (locale keys; the title "pleaseWait"
// without one), shown or taken away when the screens are composed.
inline void showWaitPanel(platform::Injector& injector, const std::string& messageKey,
                          std::optional<std::string> titleKey = std::nullopt) {
    ifBound<mobile::ui::dialogues::CommunicationProxy>(injector, [&](auto& alerts) { alerts.wait(messageKey, titleKey); });
}
inline void clearWaitPanel(platform::Injector& injector) {
    ifBound<mobile::ui::dialogues::CommunicationProxy>(injector, [](auto& alerts) { alerts.clearWait(); });
}

inline bool isStartupComplete(platform::Injector& injector) {
    auto state = injector.tryGet<model::app::AppInvocationState>();
    return state && state->isStartupComplete();
}

}  // namespace mobile::controller::stock::sync
