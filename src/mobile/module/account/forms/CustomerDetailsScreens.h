#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/account/forms/DataCaptureScreenController.h"
#include "platform/core/Signal.h"

namespace mobile::service::events {
class AccountServiceResponseEvent;
}
namespace mobile::module::ui {
class DateInputViewController;
}

namespace mobile::module::account {

class PasswordAuthenticateOverlayController;

// The customer's details form, fields in a fixed order (title, names,
// e-mail, password on a new account, then business, birth date, ABN/ACN,
// phones, fax, reward number, the marketing tick, and on registration the
// terms and privacy ticks with their links), each switched on, checked and
// limited by the retailer's definition (`registrationForm` on registration
// screens, `customerForm` otherwise). Prefilled from the shown customer
// (the custom one, else the account's) unless prefilling is disabled. The
// birth date is chosen in the date dialogue and sent as "YYYY-MM-DD".
class AbstractCustomerDetailsController : public DataCaptureScreenController {
public:
    BRISOLA_NAV_CLASS(AbstractCustomerDetailsController, DataCaptureScreenController)
    AbstractCustomerDetailsController(platform::Injector& injector, bool registration);
    ~AbstractCustomerDetailsController() override;

    void initWithCustomCustomer(const model::domain::CustomerPtr& customer) { customCustomer_ = customer; }
    void disablePrefilling() { prefillDisabled_ = true; }
    const std::optional<std::string>& birthdate() const { return birthdate_; }

protected:
    virtual void setupCustomContent() {}
    virtual void setupCustomContentPostDefaults() {}
    void setupForm() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    std::optional<std::string> getCaptureValue(const std::string& fieldId) override;
    void onDispose() override;

    bool isRegistration() const { return registration_; }
    const model::domain::CustomerPtr& customer() const { return customer_; }
    const model::domain::CustomerPtr& customCustomer() const { return customCustomer_; }
    // The wait panel's end and an alert of the answer's error.
    void showError(const service::events::AccountServiceResponseEvent& event, const std::string& title, bool faultText);

private:
    void setupBirthdate();
    void showBirthdate();
    void setupLinkedTick(const char* key, const char* linkLocale, const char* screen);

    bool registration_;
    model::domain::CustomerPtr customer_;
    model::domain::CustomerPtr customCustomer_;
    std::optional<std::string> birthdate_;
    bool prefillDisabled_ = false;
    std::shared_ptr<ui::DateInputViewController> dateInput_;
    platform::ScopedConnection dateChanges_;
    platform::ScopedConnection dateOpen_;
    std::vector<platform::ScopedConnection> links_;
};

// A new account (from the login screen), or the completion of a logged-in
// account whose mandatory details are missing (after login, from the cart).
// New: title "newAccountScreen", e-mail and password, "createAccountButton",
// "registrationFormSubmission" behind the wait panel "registering"; a
// refusal shows "registrationFailure" (the form stays filled). Completion:
// title "registrationDetails" ("myDetails" with a custom customer), no
// e-mail or password, "continue", "updateRegistrationFormSubmission" behind
// "updating"; a refusal shows "serverError", a success goes on.
class RegistrationControllerImpl : public AbstractCustomerDetailsController {
public:
    BRISOLA_NAV_CLASS(RegistrationControllerImpl, AbstractCustomerDetailsController)
    explicit RegistrationControllerImpl(platform::Injector& injector) : AbstractCustomerDetailsController(injector, true) {}

    bool isNewAccount() const { return newAccount_; }
    std::optional<std::string> titleLocale() const override { return title_; }

protected:
    void setupCustomContent() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    void onFormSubmitted() override;

private:
    bool newAccount_ = false;
    std::optional<std::string> title_;
};

// After a sign-on the backend refused for missing details: a completion
// screen prefilled from the customer of the refusal, whose form goes to the
// login flow (which logs in with it) instead of an event.
class SSOMissingDetailsController : public RegistrationControllerImpl, public controller::navDef::ISSOMissingDetailsScreen {
public:
    BRISOLA_NAV_CLASS(SSOMissingDetailsController, RegistrationControllerImpl)
    using RegistrationControllerImpl::RegistrationControllerImpl;
    void initWithCustomCustomer(const model::domain::CustomerPtr& customer) override {
        AbstractCustomerDetailsController::initWithCustomCustomer(customer);
    }

protected:
    void onFormSubmitted() override;
};

// My Details (title "myDetails", "update"): "customerDetailsFormSubmission"
// behind "updatingYourDetails"; an invalid or missing password asks for it
// in the password overlay and sends again; another refusal shows
// "serverError"; a success says "detailsUpdatedSuccessfully" and goes back.
class CustomerDetailsController : public AbstractCustomerDetailsController {
public:
    BRISOLA_NAV_CLASS(CustomerDetailsController, AbstractCustomerDetailsController)
    explicit CustomerDetailsController(platform::Injector& injector) : AbstractCustomerDetailsController(injector, false) {}
    std::optional<std::string> titleLocale() const override { return std::string("myDetails"); }
    // The password overlay asked for last, or none.
    const std::shared_ptr<PasswordAuthenticateOverlayController>& passwordOverlay() const { return passwordOverlay_; }

protected:
    void setupCustomContent() override;
    void onFormSubmitted() override;

private:
    void askForPassword(bool invalid);
    void onAnswer(const service::events::AccountServiceResponseEvent& event);
    std::shared_ptr<PasswordAuthenticateOverlayController> passwordOverlay_;
    platform::ScopedConnection passwordAnswer_;
};

// The in-store guest's details (title "guestAccountScreen", "continue"),
// from the guest definition: "registrationGuestFormSubmission" without wait
// panel; "localGuestRegistered" goes on. No prefill for a customer with a
// remote id, a guest address or the guest names.
class GuestRegistrationController : public AbstractCustomerDetailsController {
public:
    BRISOLA_NAV_CLASS(GuestRegistrationController, AbstractCustomerDetailsController)
    explicit GuestRegistrationController(platform::Injector& injector) : AbstractCustomerDetailsController(injector, false) {}
    std::optional<std::string> titleLocale() const override { return std::string("guestAccountScreen"); }

protected:
    void setupForm() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    void onFormSubmitted() override;
};

}  // namespace mobile::module::account
