/*
 * Runs the address form in one of two modes, picked by whether an address was handed over for
 * editing. The mode decides the title, the submit label, the answer that is listened for and the
 * event that a submit sends. The listener is chosen once, in setupCustomContent, so the address
 * has to be set before that runs.
 */
#include "mobile/module/account/forms/AddressBookEntryController.h"

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::account {

using controller::navDef::events::AddressFormEvent;
using service::events::AccountServiceResponseEvent;

namespace {
// Ahead of the command that copies an update into the account's address.
constexpr int BEFORE_THE_LOCAL_UPDATE = 1;
}  // namespace

std::optional<std::string> AddressBookEntryController::titleLocale() const {
    return isEditing() ? std::nullopt : std::optional<std::string>("newAddress");
}

// Complements titleLocale: exactly one of the two has a value, and the address is read only while
// editing, when it is known to be there.
std::optional<std::string> AddressBookEntryController::title() const {
    return isEditing() ? std::optional<std::string>(address()->getDisplayTitle()) : std::nullopt;
}

void AddressBookEntryController::setupCustomContent() {
    auto& bus = eventDispatcher();
    if (isEditing()) {
        setSubmitLabel("update");
        eventMap().mapListener<AccountServiceResponseEvent>(
            bus, AccountServiceResponseEvent::ADDRESS_UPDATE_RESPONSE,
            [this](AccountServiceResponseEvent& e) {
                onAnswer(e, "problemUpdatingAddress", "yourAddressHasBeenSuccessfullyUpdated", "addressUpdated");
            },
            BEFORE_THE_LOCAL_UPDATE);
    } else {
        setSubmitLabel("save");
        eventMap().mapListener<AccountServiceResponseEvent>(
            bus, AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE, [this](AccountServiceResponseEvent& e) {
                onAnswer(e, "problemSavingAddress", "yourAddressHasBeenSuccessfullySaved", "addressSaved");
            });
    }
}

// The billing tick is answered first, so it is optional in both modes whatever the base class
// would say.
std::optional<model::transient::DataCaptureField> AddressBookEntryController::getCaptureField(const std::string& fieldId) {
    if (fieldId == AddressFormEvent::FIELD_DEFAULT_BILLING) return model::transient::DataCaptureField("IS_BILLING", false);
    if (fieldId == AddressFormEvent::FIELD_DESCRIPTION && isEditing()) return std::nullopt;
    return DeliveryAddressEntryController::getCaptureField(fieldId);
}

void AddressBookEntryController::onFormSubmitted() {
    if (commProxy) commProxy->wait("savingAddress");
    dispatchFormEvent(isEditing() ? AddressFormEvent::EXISTING_ADDRESS_FORM_SUBMISSION
                                  : AddressFormEvent::NEW_ADDRESS_FORM_SUBMISSION);
}

// A failure leaves the user on the form. After a success the way back hangs on closing the alert,
// so without a commProxy nothing is shown and no navigation follows.
void AddressBookEntryController::onAnswer(AccountServiceResponseEvent& answer, const char* failure, const char* success,
                                          const char* successTitle) {
    if (!commProxy) return;
    if (answer.isErrorResponse()) {
        commProxy->show(failure, std::string("serverError"));
        return;
    }
    // Held weakly so that the alert's callback doesn't keep the process alive; if it is gone by
    // then, closing the alert navigates nowhere.
    std::weak_ptr<navigation::NavProcess> process = navProcess();
    commProxy->show(success, std::string(successTitle), std::nullopt, [process] {
        if (auto p = process.lock()) p->navigateBack();
    });
}

}  // namespace mobile::module::account
