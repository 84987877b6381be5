#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"

#include <string>

#include "mobile/model/Account.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::integrations::talgrove {

using navigation::NavData;

namespace {

// The action of what the screen hands over: a record's "action" field, or
// a bare text.
std::string actionOf(const NavData& data) {
    if (!data.isValue()) return {};
    const auto& value = data.value();
    if (value.isText()) return value.asText();
    if (value.isObject()) {
        auto action = value.get("action");
        if (action.isText()) return action.asText();
    }
    return {};
}

}  // namespace

TGCheckoutProcess::TGCheckoutProcess(platform::Injector& injector) : Flow(injector) {}

void TGCheckoutProcess::start() { push(SCREEN); }

void TGCheckoutProcess::continueWithData(const NavData& data) {
    if (actionOf(data) == ACTION_ERROR) return showError();
    complete();
}

void TGCheckoutProcess::showError() {
    auto backToCart = guarded([this] { pushProcess("CartProcess"); });
    if (!commProxy) return backToCart();
    commProxy->show("unableToProcess", std::string("connectionError"), std::string("ok"), backToCart);
}

void TGCheckoutProcess::complete() {
    auto account = service<model::Account>();
    auto customer = account ? account->customer() : nullptr;
    if (customer && customer->isGuest) {
        dispatch<TGPostCheckoutActionEvent>(TGPostCheckoutActionEvent::TG_RESET_USER);
        return;
    }
    pushProcess("HomeProcess");
}

}  // namespace mobile::module::integrations::talgrove
